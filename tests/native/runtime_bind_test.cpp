/*
 * Tests the layer that ties native objects and modules to Lua. A fake module with small native
 * functions is opened through the real preload and require path; scripts then call it, and the
 * tests compare error texts and count live modules and destroyed objects. The module singletons
 * sit in globals of this test, so each test closes its states to leave them empty for the next.
 * Later tests cover number narrowing, argument slots and the pressure that native memory puts on
 * the collector.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <new>
#include <string>

#include "Exception.h"
#include "bind.h"
#include "openers.h"

using namespace jarn;

namespace {

// Counts destroyed Things across all tests, so a test that reads it sets it to 0 first.
int destroyedObjects = 0;

struct Thing : Object {
    ~Thing() override { ++destroyedObjects; }
};

// A module for the tests: "jarn.testing.fake", short name "fake".
struct FakeModule : Module {
    // Number of living instances: 1 while some state holds the module, 0 once the last such state
    // has closed.
    static int alive;
    FakeModule() { ++alive; }
    ~FakeModule() override { --alive; }
    const char* moduleName() const override { return "jarn.testing.fake"; }
};
int FakeModule::alive = 0;

struct FailingModule : Module {
    // The message goes through printf-style formatting: %% becomes a single % and %s becomes the
    // argument, giving "cannot start: 100% broken".
    FailingModule() { throw Exception("cannot start: 100%% %s", "broken"); }
    const char* moduleName() const override { return "jarn.testing.failing"; }
};

// The openers below pass these to bind_open_module, which fills the slot on first use.
// fakeInstance goes back to null when the last state closes; failingInstance stays null, since its
// constructor throws.
Module* fakeInstance = nullptr;
Module* failingInstance = nullptr;

int w_newPolygon(lua_State* L) {
    // The last argument gives the new object's reference to the proxy, so collecting the proxy
    // destroys the Thing. The object is no real polygon: the type bits passed here decide what the
    // checks see.
    bind_push_object(L, "PolygonShape", POLYGON_SHAPE_T, new Thing(), true);
    return 1;
}
int w_newImage(lua_State* L) {
    bind_push_object(L, "Image", IMAGE_T, new Thing(), true);
    return 1;
}
int w_checkCircle(lua_State* L) {
    bind_check_object<Object>(L, 1, "CircleShape", CIRCLE_SHAPE_T);
    return 0;
}
int w_checkShape(lua_State* L) {
    // Tests for the ancestor's bits, so a PolygonShape passes here while it fails the CircleShape
    // check above.
    bind_check_object<Object>(L, 1, "Shape", SHAPE_T);
    lua_pushboolean(L, 1);
    return 1;
}
int w_range(lua_State* L) {
    bind_check_arg_range(L, 1, 3);
    return 0;
}
int w_atLeast(lua_State* L) {
    bind_check_min_args(L, 2);
    return 0;
}
int w_throwPercent(lua_State* L) {
    // Verbatim keeps the text from being used as a format; otherwise %s and %d would ask for
    // arguments that are not there. bind_try turns the C++ exception into a Lua error.
    bind_try(L, [] { throw Exception(Exception::Verbatim{}, "disk 100% full %s %d"); });
    return 0;
}
int w_throwBadAlloc(lua_State* L) {
    bind_try(L, [] { throw std::bad_alloc(); });
    return 0;
}
int w_convert(lua_State* L) {
    // Calls jarn.fake.double on argument 1. That function is not in the table below, so convert
    // fails until a script defines it.
    bind_convert_arg(L, 1, "fake", "double");
    return 1;
}
int w_optBool(lua_State* L) {
    // The default is true, for a missing or nil argument. Other values follow Lua's truth rule, so
    // 0 and 'false' count as true and just the boolean false gives false.
    lua_pushboolean(L, bind_opt_bool(L, 1, true));
    return 1;
}

const luaL_Reg fakeFunctions[] = {
    {"newPolygon", w_newPolygon}, {"newImage", w_newImage},      {"checkCircle", w_checkCircle},
    {"checkShape", w_checkShape}, {"range", w_range},            {"atLeast", w_atLeast},
    {"throwPercent", w_throwPercent}, {"throwBadAlloc", w_throwBadAlloc}, {"convert", w_convert},
    {"optBool", w_optBool},       {nullptr, nullptr}};
// The tables are passed without a length: the null pair ends the functions and the INVALID_ID row
// ends the types.
const TypeRow fakeTypes[] = {{POLYGON_SHAPE_ID, nullptr}, {IMAGE_ID, nullptr}, {INVALID_ID, nullptr}};

// Runs once for each state that requires the module. The first run creates the instance and later
// ones share it through fakeInstance.
int open_fake(lua_State* L) {
    return bind_open_module(L, fakeInstance, bind_create_module<FakeModule>, "fake", MODULE_T, fakeFunctions,
                            fakeTypes);
}
int open_failing(lua_State* L) {
    return bind_open_module(L, failingInstance, bind_create_module<FailingModule>, "failing", MODULE_T, nullptr,
                            nullptr);
}

lua_State* newState() {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    bind_preload(L, open_root_module, "jarn");
    // Calls the root opener directly, so the global jarn exists before a script requires a
    // submodule.
    lua_pushcfunction(L, open_root_module);
    lua_call(L, 0, 0);
    // Preloading just registers the openers; the module instances are made when a script requires
    // them.
    bind_preload(L, open_fake, "jarn.testing.fake");
    bind_preload(L, open_failing, "jarn.testing.failing");
    return L;
}

// Runs a chunk; returns "" on success or the error text.
std::string run(lua_State* L, const char* code) {
    // A failed load and a failed call both leave one error value on top of the stack, so one
    // branch serves both.
    if (luaL_loadstring(L, code) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        // Copies the text before the pop, as Lua may free the string once it is off the stack.
        std::string err = lua_tostring(L, -1) ? lua_tostring(L, -1) : "(non-string error)";
        lua_pop(L, 1);
        return err;
    }
    return "";
}

// Runs `code` under pcall and returns the error message it raised, less the
// "chunk:line: " position that Lua puts in front of errors from native code.
std::string errorOf(lua_State* L, const std::string& code) {
    std::string chunk = "local ok, e = pcall(function()\n" + code +
                        "\nend) error_text = string.gsub(tostring(e), '^%[string \"local ok.-\"%]:2: ', '')";
    EXPECT_EQ(run(L, chunk.c_str()), "");
    lua_getglobal(L, "error_text");
    std::string e = lua_tostring(L, -1);
    lua_pop(L, 1);
    return e;
}

// A value read from two arguments, x then y, as physics reads a vector.
struct Pair {
    double x, y;
};

} // namespace

// Stands outside the unnamed namespace, as a specialization must be declared in a namespace that
// encloses the template. It also has to come before the first use of bind_function with a Pair.
template <>
struct jarn::BindValue<Pair> {
    // Tells the binder how many arguments this value takes up, so that the next parameter starts
    // after them: in digits, a reads 1 and 2, b reads 3, and c reads 4 and 5.
    static constexpr int slots = 2;
    static Pair check(lua_State* L, int idx) {
        double x = luaL_checknumber(L, idx);
        return Pair{x, luaL_checknumber(L, idx + 1)};
    }
};

namespace {

// Every argument of a row in one number, digit by digit: (1, 2, 3, 4, 5)
// gives 12345 only when each value is read from its own slots.
double digits(Pair a, double b, Pair c) { return (((a.x * 10 + a.y) * 10 + b) * 10 + c.x) * 10 + c.y; }
// Stays empty: bind_function wants a module slot, but digits is a plain function that uses no
// module.
ModuleSlot<FakeModule> noModule;

} // namespace

// Values that are not userdata get the general "expected userdata." message, while foreign or
// wrongly typed userdata get the name of the wanted type. The polygon p is a global, so it lives
// on between the chunks.
TEST(Bind, TypeChecksAndMessages) {
    lua_State* L = newState();
    ASSERT_EQ(run(L, "require('jarn.testing.fake') p = jarn.fake.newPolygon()"), "");
    struct Case {
        const char* code;
        const char* message;
    } cases[] = {
        {"jarn.fake.checkCircle(p)", "Incorrect parameter type: expected CircleShape"},
        {"jarn.fake.checkCircle(1)", "Incorrect parameter type: expected userdata."},
        {"jarn.fake.checkCircle('x')", "Incorrect parameter type: expected userdata."},
        {"jarn.fake.checkCircle(nil)", "Incorrect parameter type: expected userdata."},
        {"jarn.fake.checkCircle({})", "Incorrect parameter type: expected userdata."},
        {"jarn.fake.checkCircle(io.stdout)", "Incorrect parameter type: expected CircleShape"},
        {"jarn.fake.checkCircle(newproxy(true))", "Incorrect parameter type: expected CircleShape"},
        {"jarn.fake.checkCircle(jarn.fake.getLight())", "Incorrect parameter type: expected CircleShape"},
        {"jarn.fake.range()", "Incorrect number of arguments. Got [0], expected [1-3]"},
        {"jarn.fake.range(1, 2, 3, 4)", "Incorrect number of arguments. Got [4], expected [1-3]"},
        {"jarn.fake.atLeast(1)", "Incorrect number of arguments. Got [1], expected at least [2]"},
        {"jarn.fake.throwPercent()", "disk 100% full %s %d"},
        {"jarn.fake.throwBadAlloc()", "Out of memory."},
    };
    // A light userdata is a userdata, but not one of ours.
    lua_getglobal(L, "jarn");
    lua_getfield(L, -1, "fake");
    // The address of an int, which the check must refuse without reading it as a proxy.
    lua_pushlightuserdata(L, &destroyedObjects);
    // Keeps the pointer as an upvalue and returns it on each call, because a script has no way to
    // make a light userdata itself. This must be installed before the loop, as one row calls it.
    lua_pushcclosure(L, [](lua_State* S) { lua_pushvalue(S, lua_upvalueindex(1)); return 1; }, 1);
    lua_setfield(L, -2, "getLight");
    lua_pop(L, 2);
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(L, c.code), c.message) << c.code;
    EXPECT_EQ(run(L, "assert(jarn.fake.checkShape(p))"), "");
    // Both limits are allowed: 1 and 3 arguments pass, and the function returns nothing, which
    // compares as nil.
    EXPECT_EQ(run(L, "assert(jarn.fake.range(1) == nil and jarn.fake.range(1, 2, 3) == nil)"), "");
    lua_close(L);
}

// typeOf answers for the type itself and its ancestors, and gives false for unknown names and for
// 'Invalid'. Called on something that is not an object, it raises instead.
TEST(Bind, TypeOfTypeAndToString) {
    lua_State* L = newState();
    const char* code =
        "require('jarn.testing.fake')\n"
        "local p, i = jarn.fake.newPolygon(), jarn.fake.newImage()\n"
        "assert(p:type() == 'PolygonShape' and tostring(p) == 'PolygonShape')\n"
        "assert(p:typeOf('Object') and p:typeOf('Shape') and p:typeOf('PolygonShape'))\n"
        "assert(not p:typeOf('CircleShape') and not p:typeOf('Nonsense') and not p:typeOf('Invalid'))\n"
        "assert(i:typeOf('Drawable') and i:typeOf('Image') and not i:typeOf('Data'))\n"
        "assert(not pcall(p.typeOf, 1, 'Object'))\n";
    EXPECT_EQ(run(L, code), "");
    lua_close(L);
}

TEST(Bind, HandCalledGcReleasesOnce) {
    lua_State* L = newState();
    destroyedObjects = 0;
    ASSERT_EQ(run(L, "require('jarn.testing.fake') p = jarn.fake.newPolygon() q = jarn.fake.newPolygon()"), "");
    // The finalizer is hidden from p itself but can be reached through its metatable. Two calls
    // must drop the reference once; afterwards p fails type checks.
    EXPECT_EQ(run(L, "assert(p.__gc == nil) local gc = getmetatable(p).__gc gc(p) gc(p)"), "");
    EXPECT_EQ(destroyedObjects, 1);
    EXPECT_EQ(errorOf(L, "jarn.fake.checkShape(p)"), "Incorrect parameter type: expected Shape");
    // The collector finalizes p again along with q, yet the count rises by one, for q alone.
    EXPECT_EQ(run(L, "p = nil q = nil collectgarbage() collectgarbage()"), "");
    EXPECT_EQ(destroyedObjects, 2);
    lua_close(L);
}

TEST(Bind, ModuleSingletonIsSharedBetweenStates) {
    lua_State* a = newState();
    lua_State* b = newState();
    EXPECT_EQ(run(a, "require('jarn.testing.fake')"), "");
    EXPECT_EQ(run(b, "require('jarn.testing.fake')"), "");
    EXPECT_EQ(FakeModule::alive, 1);
    // Listed under the short name, with the metatable of the implementation name.
    EXPECT_EQ(run(a, "assert(type(jarn._modules.fake) == 'userdata')\n"
                     "assert(getmetatable(jarn._modules.fake) == debug.getregistry()['jarn.testing.fake'])"),
              "");
    EXPECT_EQ(run(a, "assert(type(jarn.fake.newImage) == 'function')"), "");
    // State b still holds the module, so closing a destroys nothing; closing b then ends the
    // instance and clears the pointer.
    lua_close(a);
    EXPECT_EQ(FakeModule::alive, 1);
    EXPECT_NE(fakeInstance, nullptr);
    lua_close(b);
    EXPECT_EQ(FakeModule::alive, 0);
    EXPECT_EQ(fakeInstance, nullptr);
    // A later opener makes a new instance.
    lua_State* c = newState();
    EXPECT_EQ(run(c, "require('jarn.testing.fake')"), "");
    EXPECT_EQ(FakeModule::alive, 1);
    lua_close(c);
    EXPECT_EQ(FakeModule::alive, 0);
}

// The module's functions use the singleton: nothing a script does to its
// proxy releases it before the state closes.
TEST(Bind, ScriptsCannotReleaseAModule) {
    lua_State* L = newState();
    ASSERT_EQ(run(L, "require('jarn.testing.fake')"), "");
    // The attempts build on each other in one state: look for the finalizer on the proxy, call it
    // twice by hand, then drop the proxy from the list and collect it.
    const char* attempts[] = {
        "local p = jarn._modules.fake assert(p.__gc == nil and p.__index == nil)",
        "local p = jarn._modules.fake getmetatable(p).__gc(p) getmetatable(p).__gc(p)",
        "jarn._modules.fake = nil collectgarbage() collectgarbage()",
    };
    for (const char* code : attempts) {
        EXPECT_EQ(run(L, code), "") << code;
        EXPECT_EQ(FakeModule::alive, 1) << code;
        EXPECT_NE(fakeInstance, nullptr) << code;
    }
    lua_close(L);
    EXPECT_EQ(FakeModule::alive, 0);
    EXPECT_EQ(fakeInstance, nullptr);
}

TEST(Bind, FailingConstructorRaisesAndRegistersNothing) {
    lua_State* L = newState();
    EXPECT_EQ(errorOf(L, "require('jarn.testing.failing')"), "cannot start: 100% broken");
    // _modules itself must be missing, which holds because no other module was opened in this
    // state.
    EXPECT_EQ(run(L, "assert(jarn.failing == nil and jarn._modules == nil)"), "");
    EXPECT_EQ(failingInstance, nullptr);
    lua_close(L);
}

TEST(Bind, CallsAcrossModulesAreLookedUpAtCallTime) {
    lua_State* L = newState();
    ASSERT_EQ(run(L, "require('jarn.testing.fake')"), "");
    EXPECT_EQ(errorOf(L, "jarn.fake.convert(2)"), "Could not find jarn.fake.double!");
    EXPECT_EQ(run(L, "jarn.fake.double = function(x) return x * 2 end assert(jarn.fake.convert(21) == 42)"), "");
    // Keeps the function reachable while the next two chunks replace the global jarn.
    EXPECT_EQ(run(L, "f = jarn.fake.convert"), "");
    // Catches the error first so that jarn can be put back for the later chunk, then raises it
    // again; level 0 adds no position.
    EXPECT_EQ(errorOf(L, "local j = jarn jarn = {} local ok, e = pcall(f, 1) jarn = j error(e, 0)"),
              "Could not find jarn.fake!");
    EXPECT_EQ(errorOf(L, "local j = jarn jarn = nil local ok, e = pcall(f, 1) jarn = j error(e, 0)"),
              "Could not find global jarn!");
    lua_close(L);
}

TEST(Bind, BooleansAndSearcher) {
    lua_State* L = newState();
    ASSERT_EQ(run(L, "require('jarn.testing.fake')"), "");
    EXPECT_EQ(run(L, "local o = jarn.fake.optBool\n"
                     "assert(o() == true and o(nil) == true and o(0) == true and o('false') == true)\n"
                     "assert(o(false) == false and o(true) == true)"),
              "");
    // The comma operator fixes the order: the chunk sets n, the global is pushed, then its value
    // is read.
    int loaders = (run(L, "n = #package.loaders"), lua_getglobal(L, "n"), static_cast<int>(lua_tointeger(L, -1)));
    lua_pop(L, 1);
    bind_add_searcher(L, [](lua_State*) { return 0; });
    EXPECT_EQ(run(L, ("assert(#package.loaders == " + std::to_string(loaders + 1) + ")").c_str()), "");
    // Adding a searcher must leave the stack level, as must the run helper.
    EXPECT_EQ(lua_gettop(L), 0);
    lua_close(L);
}

// Integers are cut toward zero, then wrap modulo 2^32: 4294967297 gives 1 and -2147483649 gives
// 2147483647. NaN and the infinities give 0. A plain C++ cast leaves such inputs undefined, so the
// results are pinned here.
TEST(Bind, NumbersNarrowWithDefinedResults) {
    struct Case {
        double in;
        int32_t out;
    } cases[] = {
        {0, 0},          {1.9, 1},           {-1.9, -1},          {2147483647.0, 2147483647},
        {2147483648.0, INT32_MIN}, {4294967296.0, 0}, {4294967297.0, 1}, {-2147483649.0, 2147483647},
        {NAN, 0},        {INFINITY, 0},      {-INFINITY, 0},      {1e300, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bind_number_to_int32(c.in), c.out) << c.in;
    EXPECT_EQ(bind_number_to_float(1e300), INFINITY);
    EXPECT_EQ(bind_number_to_float(-1e300), -INFINITY);
    EXPECT_EQ(bind_number_to_float(0.5), 0.5f);
    // Slightly above the largest float but nearer to it than to the next step, so it rounds down.
    // The last value below lies halfway to 2^128 and goes to infinity.
    EXPECT_EQ(bind_number_to_float(3.4028235e38), 3.4028234663852886e38f);
    EXPECT_EQ(bind_number_to_float(-3.4028235e38), -3.4028234663852886e38f);
    EXPECT_EQ(bind_number_to_float(3.4028235677973366e38), INFINITY);
}

TEST(Bind, RowsReadEachValueFromItsOwnSlots) {
    lua_State* L = newState();
    // lua_register is a macro, so the extra parentheses keep the comma between the template
    // arguments from splitting them in two.
    lua_register(L, "digits", (bind_function<&noModule, &digits>));
    // Numbers count Lua arguments, not C++ parameters: a missing c.y is argument 5. The name is
    // '?' because pcall calls the function directly.
    auto bad = [](int n, const char* got) {
        return "bad argument #" + std::to_string(n) + " to '?' (number expected, got " + got + ")";
    };
    struct Case {
        const char* args;
        std::string result; // the number, or the error
    } cases[] = {
        {"1, 2, 3, 4, 5", "12345"},
        {"1, 2, 3, 4", bad(5, "no value")},
        {"1, 2, 3", bad(4, "no value")},
        {"1, 'y', 'b', 'x', 'y'", bad(2, "string")},
        {"1, 2, 'b', 'x', 'y'", bad(3, "string")},
        {"1, 2, 3, 'x', 'y'", bad(4, "string")},
    };
    // Turns the number or the caught error into an error text, so errorOf can return both kinds of
    // result.
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(L, std::string("error(tostring(select(2, pcall(digits, ") + c.args + "))), 0)"), c.result)
            << c.args;
    lua_close(L);
}

namespace {

// An object holding `bytes` of native memory, as far as it tells.
struct Weighty : Object {
    explicit Weighty(size_t bytes) : bytes(bytes) {}
    size_t nativeSize() const override { return bytes; }
    size_t bytes;
};

} // namespace

// Weight counts toward a collector step when the proxy owns the sole reference: one push of 1 MiB
// is enough, and so are 64 of 8 KiB, 512 KiB in all, but a single 8 KiB is not. A proxy that owns
// nothing, or shares the object, would free no native memory when collected.
TEST(Bind, PushesOfNativeMemoryStepTheCollector) {
    // How many objects of what weight are pushed, how; whether the garbage
    // made before them is collected meanwhile.
    struct Case {
        const char* what;
        int count;
        size_t bytes;
        bool owned;
        bool heldElsewhere;
        bool collected;
    } cases[] = {
        {"a heavy new object", 1, 1 << 20, true, false, true},
        {"small ones that add up", 64, 8 << 10, true, false, true},
        {"one small one", 1, 8 << 10, true, false, false},
        {"a light object", 64, 0, true, false, false},
        {"a proxy that holds no reference", 1, 1 << 20, false, false, false},
        {"another proxy of an object held elsewhere", 1, 1 << 20, true, true, false},
    };
    for (const Case& c : cases) {
        lua_State* L = luaL_newstate();
        luaL_openlibs(L);
        // Clears the garbage of start-up, then leaves one unreachable userdata whose finalizer
        // sets the flag, so the flag shows whether the collector got to it.
        ASSERT_EQ(run(L, "collectgarbage() collected = false "
                         "getmetatable(newproxy(true)).__gc = function() collected = true end"),
                  "");
        // Room for the largest count in the table; a row with more than 64 needs a bigger array.
        Weighty* kept[64] = {};
        for (int i = 0; i < c.count; ++i) {
            kept[i] = new Weighty(c.bytes);
            if (c.heldElsewhere)
                kept[i]->retain();
            bind_push_object(L, "Image", IMAGE_T, kept[i], c.owned);
            // Makes the proxy garbage at once. An owned object with no other holder may be
            // destroyed from here on, so its pointer in kept must not be used again.
            lua_pop(L, 1);
        }
        lua_getglobal(L, "collected");
        EXPECT_EQ(lua_toboolean(L, -1) != 0, c.collected) << c.what;
        lua_close(L);
        // Releases just the references the test still has: those never given to a proxy and those
        // it retained. In the other rows the proxies have let the objects go by now.
        if (!c.owned || c.heldElsewhere)
            for (int i = 0; i < c.count; ++i)
                kept[i]->release();
    }
}
