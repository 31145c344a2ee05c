// The physics bench scene as plain Box2D calls, with no engine around them:
// what a step costs at least. Usage: physics STEPS
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <box2d/box2d.h>

// Prints the total processor seconds of all the steps, not the cost of one; building the scene is
// left out.
int main(int argc, char** argv) {
    int steps = argc > 1 ? atoi(argv[1]) : 600;
    const float meter = 30.0f;
    // Lengths are divided by 30 to get metres, so gravity is 300 / 30 = 10, and positive y points
    // down.
    b2World world(b2Vec2(0.0f, 300.0f / meter));
    b2BodyDef groundDef;
    world.CreateBody(&groundDef);
    b2BodyDef floorDef;
    b2Body* floor = world.CreateBody(&floorDef);
    b2PolygonShape floorShape;
    // Half extents of 25 by 0.5 m, centred 0.5 m below the body's origin, put the floor's top at y
    // = 0.
    floorShape.SetAsBox(750.0f / meter, 15.0f / meter, b2Vec2(0.0f, 15.0f / meter), 0.0f);
    b2FixtureDef floorFixture;
    floorFixture.shape = &floorShape;
    floorFixture.friction = 0.5f;
    floorFixture.restitution = 0.1f;
    floor->CreateFixture(&floorFixture);
    for (int i = 0; i < 500; ++i) {
        int col = i % 25, row = i / 25;
        b2BodyDef def;
        def.type = b2_dynamicBody;
        // Body 27 has col 2 and row 1, so it starts at (-8, -1.47) m.
        def.position.Set((col - 12) * 24.0f / meter, (-20.0f - row * 24.0f) / meter);
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 10.0f / meter;
        b2PolygonShape box;
        box.SetAsBox(10.0f / meter, 10.0f / meter);
        b2FixtureDef fixture;
        // The cast gives both branches one pointer type. CreateFixture clones the shape, so these
        // locals may end with the pass.
        fixture.shape = i % 2 == 0 ? static_cast<b2Shape*>(&circle) : &box;
        fixture.density = 1.0f;
        fixture.friction = 0.5f;
        fixture.restitution = 0.1f;
        body->CreateFixture(&fixture);
    }
    clock_t start = clock();
    for (int i = 0; i < steps; ++i)
        world.Step(1.0f / 60.0f, 10, 10);
    printf("%f\n", static_cast<double>(clock() - start) / CLOCKS_PER_SEC);
    return 0;
}
