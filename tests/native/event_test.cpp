/*
 * Checks the event module at three levels: the tables that link names, numbers and SDL codes, the
 * conversion between Message and SDL_Event in both directions, and the queue that poll and wait
 * read. The keyboard and mouse modules carry lookups of their own, so the table tests run the same
 * expectations against them to keep the copies in agreement. The name and conversion tests call
 * static functions and need no SDL set-up; the queue test alone starts SDL's video.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "modules/event/sdl/Event.h"
#include "modules/keyboard/sdl/Keyboard.h"
#include "modules/mouse/sdl/Mouse.h"

using namespace jarn;
using event::Key;
using event::Message;
using event::MouseButton;
using SdlEvent = event::sdl::Event;

namespace {

// SDL's queue works only while its video runs.
struct Video {
    Video() {
        // The last argument 0 keeps a driver already chosen in the environment; otherwise the
        // dummy driver lets the test run without a display.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // EXPECT is used because gtest's ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        EXPECT_NE(SDL_SetVideoMode(64, 48, 16, SDL_SWSURFACE), nullptr) << SDL_GetError();
    }
    // Shutting SDL down also drops events still queued, so none reach a later test.
    ~Video() { SDL_Quit(); }
};

// One row of the key table: the name scripts use and the SDL code it stands for. The key's own
// number is not stored, as it follows from the row's position.
struct KeyCase {
    const char* name;
    int32_t code;
};

// Every key name with its SDL key code, in key order (key k is row k - 1).
const KeyCase KEYS[] = {
    {"backspace", SDLK_BACKSPACE}, {"tab", SDLK_TAB}, {"clear", SDLK_CLEAR}, {"return", SDLK_RETURN},
    {"pause", SDLK_PAUSE}, {"escape", SDLK_ESCAPE}, {" ", SDLK_SPACE}, {"!", SDLK_EXCLAIM},
    {"\"", SDLK_QUOTEDBL}, {"#", SDLK_HASH}, {"$", SDLK_DOLLAR}, {"&", SDLK_AMPERSAND}, {"'", SDLK_QUOTE},
    {"(", SDLK_LEFTPAREN}, {")", SDLK_RIGHTPAREN}, {"*", SDLK_ASTERISK}, {"+", SDLK_PLUS}, {",", SDLK_COMMA},
    {"-", SDLK_MINUS}, {".", SDLK_PERIOD}, {"/", SDLK_SLASH}, {"0", SDLK_0}, {"1", SDLK_1}, {"2", SDLK_2},
    {"3", SDLK_3}, {"4", SDLK_4}, {"5", SDLK_5}, {"6", SDLK_6}, {"7", SDLK_7}, {"8", SDLK_8}, {"9", SDLK_9},
    {":", SDLK_COLON}, {";", SDLK_SEMICOLON}, {"<", SDLK_LESS}, {"=", SDLK_EQUALS}, {">", SDLK_GREATER},
    {"?", SDLK_QUESTION}, {"@", SDLK_AT}, {"[", SDLK_LEFTBRACKET}, {"\\", SDLK_BACKSLASH},
    {"]", SDLK_RIGHTBRACKET}, {"^", SDLK_CARET}, {"_", SDLK_UNDERSCORE}, {"`", SDLK_BACKQUOTE}, {"a", SDLK_a},
    {"b", SDLK_b}, {"c", SDLK_c}, {"d", SDLK_d}, {"e", SDLK_e}, {"f", SDLK_f}, {"g", SDLK_g}, {"h", SDLK_h},
    {"i", SDLK_i}, {"j", SDLK_j}, {"k", SDLK_k}, {"l", SDLK_l}, {"m", SDLK_m}, {"n", SDLK_n}, {"o", SDLK_o},
    {"p", SDLK_p}, {"q", SDLK_q}, {"r", SDLK_r}, {"s", SDLK_s}, {"t", SDLK_t}, {"u", SDLK_u}, {"v", SDLK_v},
    {"w", SDLK_w}, {"x", SDLK_x}, {"y", SDLK_y}, {"z", SDLK_z}, {"delete", SDLK_DELETE}, {"kp0", SDLK_KP0},
    {"kp1", SDLK_KP1}, {"kp2", SDLK_KP2}, {"kp3", SDLK_KP3}, {"kp4", SDLK_KP4}, {"kp5", SDLK_KP5},
    {"kp6", SDLK_KP6}, {"kp7", SDLK_KP7}, {"kp8", SDLK_KP8}, {"kp9", SDLK_KP9}, {"kp.", SDLK_KP_PERIOD},
    {"kp/", SDLK_KP_DIVIDE}, {"kp*", SDLK_KP_MULTIPLY}, {"kp-", SDLK_KP_MINUS}, {"kp+", SDLK_KP_PLUS},
    {"kpenter", SDLK_KP_ENTER}, {"kp=", SDLK_KP_EQUALS}, {"up", SDLK_UP}, {"down", SDLK_DOWN},
    {"right", SDLK_RIGHT}, {"left", SDLK_LEFT}, {"insert", SDLK_INSERT}, {"home", SDLK_HOME}, {"end", SDLK_END},
    {"pageup", SDLK_PAGEUP}, {"pagedown", SDLK_PAGEDOWN}, {"f1", SDLK_F1}, {"f2", SDLK_F2}, {"f3", SDLK_F3},
    {"f4", SDLK_F4}, {"f5", SDLK_F5}, {"f6", SDLK_F6}, {"f7", SDLK_F7}, {"f8", SDLK_F8}, {"f9", SDLK_F9},
    {"f10", SDLK_F10}, {"f11", SDLK_F11}, {"f12", SDLK_F12}, {"f13", SDLK_F13}, {"f14", SDLK_F14},
    {"f15", SDLK_F15}, {"numlock", SDLK_NUMLOCK}, {"capslock", SDLK_CAPSLOCK}, {"scrollock", SDLK_SCROLLOCK},
    {"rshift", SDLK_RSHIFT}, {"lshift", SDLK_LSHIFT}, {"rctrl", SDLK_RCTRL}, {"lctrl", SDLK_LCTRL},
    {"ralt", SDLK_RALT}, {"lalt", SDLK_LALT}, {"rmeta", SDLK_RMETA}, {"lmeta", SDLK_LMETA},
    {"lsuper", SDLK_LSUPER}, {"rsuper", SDLK_RSUPER}, {"mode", SDLK_MODE}, {"compose", SDLK_COMPOSE},
    {"help", SDLK_HELP}, {"print", SDLK_PRINT}, {"sysreq", SDLK_SYSREQ}, {"break", SDLK_BREAK},
    {"menu", SDLK_MENU}, {"power", SDLK_POWER}, {"euro", SDLK_EURO}, {"undo", SDLK_UNDO},
};

// Every lookup of one key, in the event module and in the keyboard's copy.
template <typename Names, typename Codes>
void expectKey(const KeyCase& c, Key expected) {
    // The starting values are ones no successful lookup should leave behind, so a lookup that
    // returns true without writing its result is caught too.
    Key byName = event::KEY_NONE, byCode = event::KEY_NONE;
    const char* name = nullptr;
    int32_t code = -1;
    // Names and Codes are separate parameters because the event module splits the work between
    // event::Event and its SDL class, while the keyboard class does both.
    EXPECT_TRUE(Names::getConstant(c.name, byName)) << c.name;
    EXPECT_EQ(byName, expected) << c.name;
    EXPECT_TRUE(Names::getConstant(expected, name)) << c.name;
    EXPECT_STREQ(name, c.name);
    EXPECT_TRUE(Codes::toSdl(expected, code)) << c.name;
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_TRUE(Codes::fromSdl(c.code, byCode)) << c.name;
    EXPECT_EQ(byCode, expected) << c.name;
}

} // namespace

TEST(EventNames, KeysBothWaysInEveryCopy) {
    // Checked first and with ASSERT, because the loop below indexes 135 rows.
    ASSERT_EQ(sizeof(KEYS) / sizeof(KEYS[0]), 135u);
    for (unsigned i = 0; i < 135; ++i) {
        // Key numbers start at 1: row 0, "backspace", is key 1, and the last row, "undo", is key
        // 135.
        Key key = static_cast<Key>(i + 1);
        expectKey<event::Event, SdlEvent>(KEYS[i], key);
        expectKey<keyboard::sdl::Keyboard, keyboard::sdl::Keyboard>(KEYS[i], key);
    }
    Key key = event::KEY_NONE;
    const char* name = nullptr;
    // A name has to match whole and in case: "escape " has a space too many, and "Escape" a
    // capital. "scrolllock" fails because the table spells it "scrollock", and the last one is
    // longer than any key name.
    for (const char* missing : {"", "%", "aa", "escape ", "Escape", "scrolllock", "backspacebackspacebackspace"})
        EXPECT_FALSE(event::Event::getConstant(missing, key)) << missing;
    // 0 lies just below the first key and 136 just above the last; the others are far outside,
    // where a lookup without a range check would read past its table.
    for (int32_t value : {0, 136, 511, 512, -1})
        EXPECT_FALSE(event::Event::getConstant(static_cast<Key>(value), name)) << value;
    // These are codes in the gaps of the table: 37 is '%' and 65 is 'A', which have no key of
    // their own, 297 and 299 fall between f15 and numlock, and 323 follows undo. 512 and -1 test
    // the range.
    for (int32_t code : {0, 37, 65, 128, 255, 297, 299, 323, 512, -1})
        EXPECT_FALSE(SdlEvent::fromSdl(code, key)) << code;
}

TEST(EventNames, TypesAndMouseButtonsBothWays) {
    struct {
        const char* name;
        event::Type type;
    } types[] = {{"kp", event::TYPE_KEY_PRESSED},     {"kr", event::TYPE_KEY_RELEASED},
                 {"mp", event::TYPE_MOUSE_PRESSED},   {"mr", event::TYPE_MOUSE_RELEASED},
                 {"jr", event::TYPE_JOYSTICK_RELEASED}, {"jp", event::TYPE_JOYSTICK_PRESSED},
                 {"f", event::TYPE_FOCUS},            {"q", event::TYPE_QUIT}};
    for (int i = 0; i < 8; ++i) {
        event::Type t = event::TYPE_NONE;
        const char* name = nullptr;
        EXPECT_TRUE(event::Event::getConstant(types[i].name, t));
        EXPECT_EQ(t, types[i].type);
        // Fixes the numbers as well as the names. For joysticks the release comes first, "jr" as 5
        // and "jp" as 6, the reverse of keys and mouse buttons.
        EXPECT_EQ(static_cast<int>(t), i + 1);
        EXPECT_TRUE(event::Event::getConstant(types[i].type, name));
        EXPECT_STREQ(name, types[i].name);
    }

    // The extra buttons' SDL numbers do not convert back.
    struct {
        const char* name;
        int32_t code;
        bool back;
    } buttons[] = {{"l", 1, true},  {"m", 2, true},   {"r", 3, true},  {"wu", 4, true},
                   {"wd", 5, true}, {"x1", 26, false}, {"x2", 27, false}};
    for (int i = 0; i < 7; ++i) {
        MouseButton expected = static_cast<MouseButton>(i + 1);
        // Round 0 uses the event module for names and codes, round 1 the mouse module for both,
        // and round 2 the mouse module's names with the event module's codes, so the two must
        // agree on the button numbers.
        for (int copy = 0; copy < 3; ++copy) {
            MouseButton b = event::MOUSE_BUTTON_NONE, back = event::MOUSE_BUTTON_NONE;
            const char* name = nullptr;
            int32_t code = -1;
            bool found = copy == 0 ? event::Event::getConstant(buttons[i].name, b)
                                   : mouse::sdl::Mouse::getConstant(buttons[i].name, b);
            bool named = copy == 0 ? event::Event::getConstant(expected, name)
                                   : mouse::sdl::Mouse::getConstant(expected, name);
            bool coded = copy == 1 ? mouse::sdl::Mouse::toSdl(expected, code) : SdlEvent::toSdl(expected, code);
            bool backed = copy == 1 ? mouse::sdl::Mouse::fromSdl(buttons[i].code, back)
                                    : SdlEvent::fromSdl(buttons[i].code, back);
            EXPECT_TRUE(found && named && coded) << buttons[i].name;
            EXPECT_EQ(b, expected);
            EXPECT_STREQ(name, buttons[i].name);
            EXPECT_EQ(code, buttons[i].code);
            // For "x1" the way out gives 26, but the way back from 26 has to fail.
            EXPECT_EQ(backed, buttons[i].back) << buttons[i].name;
            // After a failed conversion the content of `back` is not looked at.
            if (buttons[i].back) {
                EXPECT_EQ(back, expected);
            }
        }
    }
    MouseButton b = event::MOUSE_BUTTON_NONE;
    // The codes either side of the five that convert, 1 to 5, are refused, as is 26, the code x1
    // is sent out with.
    for (int32_t code : {0, 6, 7, 8, 26})
        EXPECT_FALSE(SdlEvent::fromSdl(code, b)) << code;
    EXPECT_FALSE(event::Event::getConstant("x3", b));
}

TEST(EventConversion, FromSdl) {
    // The event is zeroed first, so fields a case does not set have a known value. sym is an int
    // because some cases use codes that SDLKey has no name for, such as 37 and 400.
    auto key = [](Uint8 type, int sym, Uint16 unicode) {
        SDL_Event e;
        memset(&e, 0, sizeof(e));
        e.type = type;
        e.key.keysym.sym = static_cast<SDLKey>(sym);
        e.key.keysym.unicode = unicode;
        return e;
    };
    // Coordinates are Uint16 as in SDL's own event, so 65535 is the largest position that can be
    // tested.
    auto button = [](Uint8 type, Uint8 b, Uint16 x, Uint16 y) {
        SDL_Event e;
        memset(&e, 0, sizeof(e));
        e.type = type;
        e.button.button = b;
        e.button.x = x;
        e.button.y = y;
        return e;
    };
    // a and b are gain and state for a focus event, otherwise joystick and button. Cases whose
    // type carries neither pass 0 for both, so writing them to jbutton leaves the event zeroed
    // apart from its type.
    auto other = [](Uint8 type, Uint8 a, Uint8 b) {
        SDL_Event e;
        memset(&e, 0, sizeof(e));
        e.type = type;
        if (type == SDL_ACTIVEEVENT) {
            e.active.gain = a;
            e.active.state = b;
        } else {
            e.jbutton.which = a;
            e.jbutton.button = b;
        }
        return e;
    };
    // One SDL event and the message it should become. a, b and c hold the message's fields in the
    // order noted beside them, with 0 for those its type does not use. Key 45 is "a", as row 44 of
    // KEYS. The undo row carries unicode 7 but expects 0, since a key release passes no character
    // on. A focus change counts even when SDL_APPACTIVE is set beside it, but mouse focus alone
    // does not.
    struct Case {
        SDL_Event in;
        bool converts;
        event::Type type;
        int32_t a, b, c; // key, unicode | button, x, y | joystick, button | focus
    } cases[] = {
        {key(SDL_KEYDOWN, SDLK_a, 'A'), true, event::TYPE_KEY_PRESSED, 45, 'A', 0},
        {key(SDL_KEYUP, SDLK_UNDO, 7), true, event::TYPE_KEY_RELEASED, 135, 0, 0},
        {key(SDL_KEYDOWN, 37, '%'), false, event::TYPE_NONE, 0, 0, 0},
        {key(SDL_KEYUP, 400, 0), false, event::TYPE_NONE, 0, 0, 0},
        {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP, 65535, 7), true, event::TYPE_MOUSE_PRESSED, 4, 65535, 7},
        {button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 3, 4), true, event::TYPE_MOUSE_RELEASED, 1, 3, 4},
        {button(SDL_MOUSEBUTTONDOWN, 6, 1, 1), false, event::TYPE_NONE, 0, 0, 0},
        {button(SDL_MOUSEBUTTONDOWN, 8, 1, 1), false, event::TYPE_NONE, 0, 0, 0},
        {other(SDL_JOYBUTTONDOWN, 2, 18), true, event::TYPE_JOYSTICK_PRESSED, 2, 18, 0},
        {other(SDL_JOYBUTTONUP, 255, 255), true, event::TYPE_JOYSTICK_RELEASED, 255, 255, 0},
        {other(SDL_ACTIVEEVENT, 1, SDL_APPINPUTFOCUS | SDL_APPACTIVE), true, event::TYPE_FOCUS, 1, 0, 0},
        {other(SDL_ACTIVEEVENT, 0, SDL_APPINPUTFOCUS), true, event::TYPE_FOCUS, 0, 0, 0},
        {other(SDL_ACTIVEEVENT, 1, SDL_APPMOUSEFOCUS), false, event::TYPE_NONE, 0, 0, 0},
        {other(SDL_QUIT, 0, 0), true, event::TYPE_QUIT, 0, 0, 0},
        {other(SDL_MOUSEMOTION, 0, 0), false, event::TYPE_NONE, 0, 0, 0},
        {other(SDL_JOYAXISMOTION, 0, 0), false, event::TYPE_NONE, 0, 0, 0},
        {other(SDL_VIDEORESIZE, 0, 0), false, event::TYPE_NONE, 0, 0, 0},
    };
    int row = 0;
    for (const Case& c : cases) {
        Message m;
        // Set beforehand, because the type is compared for refused events too, and those must end
        // up with TYPE_NONE.
        m.type = event::TYPE_NONE;
        EXPECT_EQ(SdlEvent::sdlEventToMessage(c.in, m), c.converts) << "row " << row;
        EXPECT_EQ(m.type, c.type) << "row " << row;
        // The third value is called d because c is already the case; it is compared with c.c
        // below.
        int32_t a = 0, b = 0, d = 0;
        // Reads just the fields that belong to the message's type. The rest stay 0, which is also
        // what the refused cases expect.
        switch (m.type) {
        case event::TYPE_KEY_PRESSED:
        case event::TYPE_KEY_RELEASED:
            a = m.key, b = m.unicode;
            break;
        case event::TYPE_MOUSE_PRESSED:
        case event::TYPE_MOUSE_RELEASED:
            a = m.button, b = m.x, d = m.y;
            break;
        case event::TYPE_JOYSTICK_PRESSED:
        case event::TYPE_JOYSTICK_RELEASED:
            a = m.joystick, b = m.joystickButton;
            break;
        case event::TYPE_FOCUS:
            a = m.focus;
            break;
        default:
            break;
        }
        EXPECT_EQ(a, c.a) << "row " << row;
        EXPECT_EQ(b, c.b) << "row " << row;
        EXPECT_EQ(d, c.c) << "row " << row;
        ++row;
    }
}

TEST(EventConversion, ToSdlCutsToTheFieldWidths) {
    Message mp;
    mp.type = event::TYPE_MOUSE_RELEASED;
    mp.button = event::MOUSE_BUTTON_X2;
    // SDL keeps positions in 16 bits, so only the low 16 bits survive: 65536 + 10 becomes 10, and
    // -1 becomes 65535.
    mp.x = 65536 + 10;
    mp.y = -1;
    SDL_Event e;
    ASSERT_TRUE(SdlEvent::messageToSdlEvent(mp, e));
    EXPECT_EQ(e.type, SDL_MOUSEBUTTONUP);
    EXPECT_EQ(e.button.button, 27);
    EXPECT_EQ(e.button.x, 10);
    EXPECT_EQ(e.button.y, 65535);

    Message jp;
    jp.type = event::TYPE_JOYSTICK_PRESSED;
    // Joystick and button are 8 bits wide in SDL's event: 257 - 256 leaves 1 and 300 - 256 leaves
    // 44.
    jp.joystick = 257;
    jp.joystickButton = 300;
    ASSERT_TRUE(SdlEvent::messageToSdlEvent(jp, e));
    EXPECT_EQ(e.type, SDL_JOYBUTTONDOWN);
    EXPECT_EQ(e.jbutton.which, 1);
    EXPECT_EQ(e.jbutton.button, 44);

    Message f;
    f.type = event::TYPE_FOCUS;
    // A script's focus event is sent as a gain of input focus alone, with no other state bits,
    // which is the state FromSdl expects to read back.
    f.focus = true;
    ASSERT_TRUE(SdlEvent::messageToSdlEvent(f, e));
    EXPECT_EQ(e.active.state, SDL_APPINPUTFOCUS);
    EXPECT_EQ(e.active.gain, 1);

    Message kp;
    kp.type = event::TYPE_KEY_PRESSED;
    // One past the last key, so there is no SDL code to send and the conversion has to report
    // failure.
    kp.key = static_cast<Key>(136);
    EXPECT_FALSE(SdlEvent::messageToSdlEvent(kp, e));
    // Key 11 is "$", row 10 of KEYS. A press carries its character along, unlike the release in
    // FromSdl.
    kp.key = static_cast<Key>(11);
    kp.unicode = '$';
    ASSERT_TRUE(SdlEvent::messageToSdlEvent(kp, e));
    EXPECT_EQ(e.key.keysym.sym, SDLK_DOLLAR);
    EXPECT_EQ(e.key.keysym.unicode, '$');

    // A message left as constructed has no event type to convert, so it is refused.
    Message none;
    EXPECT_FALSE(SdlEvent::messageToSdlEvent(none, e));
}

// SDL events that no script can push: a key without a name and pointer
// motion are skipped by polling; waiting on one gives nothing.
TEST(EventQueue, UnconvertibleEventsAreDropped) {
    // Declared before the queue object, so SDL is running when that is made and still running when
    // it is destroyed.
    Video video;
    SdlEvent events;
    SDL_Event e;
    memset(&e, 0, sizeof(e));
    e.type = SDL_KEYDOWN;
    // 37 is '%', one of the codes that KEYS has no row for.
    e.key.keysym.sym = static_cast<SDLKey>(37);
    ASSERT_EQ(SDL_PushEvent(&e), 0);
    memset(&e, 0, sizeof(e));
    e.type = SDL_MOUSEMOTION;
    ASSERT_EQ(SDL_PushEvent(&e), 0);
    Message quit;
    quit.type = event::TYPE_QUIT;
    ASSERT_TRUE(events.push(quit));

    Message m;
    // A single poll has to pass over the key and the motion and return the quit behind them; the
    // next poll finds the queue empty and returns false without blocking.
    EXPECT_TRUE(events.poll(m));
    EXPECT_EQ(m.type, event::TYPE_QUIT);
    EXPECT_FALSE(events.poll(m));

    // e still holds the motion event from above, so the queue now has the motion first and the
    // quit second.
    ASSERT_EQ(SDL_PushEvent(&e), 0);
    ASSERT_TRUE(events.push(quit));
    m.type = event::TYPE_NONE;
    // Unlike poll, wait takes one event and returns false when it does not convert, even though
    // the quit is already queued. A caller must not read false as an empty queue or as the end of
    // events.
    EXPECT_FALSE(events.wait(m));
    // The quit was left in place by the failed wait, so this call returns at once instead of
    // blocking.
    EXPECT_TRUE(events.wait(m));
    EXPECT_EQ(m.type, event::TYPE_QUIT);
}
