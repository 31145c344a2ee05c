#pragma once

// The binding layer: the only road between native objects and Lua. Every
// module's wrap_ file uses these helpers to check arguments, hand objects to
// scripts, register its functions and types, and turn native exceptions into
// Lua errors.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <new>

#include <lua.hpp>

#include "Data.h"
#include "NameMap.h"
#include "Module.h"
#include "Object.h"
#include "narrow.h"
#include "types.h"
#include "bind_detail.h"

namespace jarn {

// One object type of a module: its identity and its methods.
struct TypeRow {
    TypeId type;
    const luaL_Reg* methods; // ended by {nullptr, nullptr}, or null
};

// ---- errors -------------------------------------------------------------

// Raises a Lua error: the caller's position, then the formatted message
// (lua_pushfstring's formats). An exception's text goes through "%s", so it
// stands as it is. Does not return.
int bind_raise(lua_State* L, const char* format, ...);

// Runs native code that may throw. An exception's message is copied out, the
// C++ scope is left, and only then is the Lua error raised, so no destructor
// is skipped. `body` must not raise Lua errors itself.
template <typename F>
void bind_try(lua_State* L, F&& body) {
    char message[512];
    bool failed = false;
    try {
        body();
    } catch (const std::bad_alloc&) {
        // One message for an allocation that fails, wherever it happens.
        strcpy(message, "Out of memory.");
        failed = true;
    } catch (const std::exception& e) {
        strncpy(message, e.what(), sizeof(message) - 1);
        message[sizeof(message) - 1] = '\0';
        failed = true;
    } catch (...) {
        strcpy(message, "Unknown native error");
        failed = true;
    }
    if (failed)
        bind_raise(L, "%s", message);
}

// ---- proxies and type checks --------------------------------------------
//
// Every class handed to scripts names its identity as a member,
// `static constexpr TypeId typeId = WORLD_ID;`; the type's name, its bits and
// its metatable all follow from it: bind_check<World>(L, 1),
// bind_push(L, world).

// The object of type T (or derived) at idx, or a Lua error naming T.
template <typename T>
T* bind_check(lua_State* L, int idx) {
    // The common case inline; the name is looked up only for the error.
    ObjectProxy* p = bind_to_proxy(L, idx);
    if (p && p->object && p->bits.includes(typeBitsOf(T::typeId)))
        return static_cast<T*>(p->object);
    return static_cast<T*>(bind_check_object_raw(L, idx, bind_type_name(T::typeId), typeBitsOf(T::typeId)));
}

// True when idx holds a live object of type T (or derived).
template <typename T>
bool bind_is(lua_State* L, int idx) {
    return bind_is_object(L, idx, typeBitsOf(T::typeId));
}

// Pushes a new proxy of `object` as a T. An owned proxy takes over one
// reference the caller already holds.
template <typename T>
void bind_push(lua_State* L, T* object, bool owned = true) {
    bind_push_object(L, bind_type_name(T::typeId), typeBitsOf(T::typeId), object, owned);
}

// ---- registration ---------------------------------------------------------

// The singleton of the module a binding file opens, `instance` in the file:
// the opener fills it, and the file's functions reach the module through
// it as a T (instance->getTime()). Impl is the class the opener makes,
// when it is not T itself.
template <typename T, typename Impl = T>
struct ModuleSlot {
    Module* module = nullptr;
    T* operator->() const { return static_cast<T*>(module); }
    T* get() const { return static_cast<T*>(module); }
};

// The opener of the module in `slot`, made by `create` (Impl's default
// constructor unless given).
template <typename T, typename Impl>
int bind_open_module(lua_State* L, ModuleSlot<T, Impl>& slot, const char* name, TypeBits bits,
                     const luaL_Reg* functions, const TypeRow* types = nullptr,
                     Module* (*create)() = bind_create_module<Impl>) {
    return bind_open_module(L, slot.module, create, name, bits, functions, types);
}

// Pushes the named field of the table on top of the stack, first making it
// a new table there when it is not one.
void bind_ensure_field(lua_State* L, const char* name);

// Pushes the registry's table at `key`, first making it when there is none,
// with weak keys or values when `weak` is "k" or "v" (null: strong); true
// when it was made now, for the caller to fill.
bool bind_ensure_registry_table(lua_State* L, const void* key, const char* weak = nullptr);

// ---- calls across modules, looked up at call time -------------------------

void bind_convert_arg(lua_State* L, int idx, const char* module, const char* function);
void bind_convert_args(lua_State* L, const int* indices, int count, const char* module, const char* function);
void bind_string_to_file(lua_State* L, int idx);

// ---- arguments ------------------------------------------------------------

void bind_check_min_args(lua_State* L, int minimum);
void bind_check_arg_range(lua_State* L, int minimum, int maximum);

bool bind_to_bool(lua_State* L, int idx);
void bind_push_bool(lua_State* L, bool value);
bool bind_opt_bool(lua_State* L, int idx, bool def);

// Arguments narrowed as narrow.h narrows numbers.
// luaL_checknumber with one call into Lua when the argument is a number
// other than 0, the common case; the same values and errors.
inline double bind_check_number(lua_State* L, int idx) {
    lua_Number value = lua_tonumber(L, idx);
    return value != 0 ? value : luaL_checknumber(L, idx);
}
inline int32_t bind_check_int(lua_State* L, int idx) { return bind_number_to_int32(bind_check_number(L, idx)); }
inline int32_t bind_opt_int(lua_State* L, int idx, int32_t def) {
    return bind_opt_narrowed<int32_t, bind_number_to_int32>(L, idx, def);
}
inline float bind_check_float(lua_State* L, int idx) { return bind_number_to_float(bind_check_number(L, idx)); }
inline float bind_opt_float(lua_State* L, int idx, float def) {
    return bind_opt_narrowed<float, bind_number_to_float>(L, idx, def);
}

// ---- values, enums and one-line methods ----------------------------------

// How a C++ value of type V goes to Lua (push, returning the count of values
// pushed) and comes from an argument (check). A module may add its own, as
// physics does for its vectors. A value read from more than one argument
// says how many in `static constexpr int slots`, so that the rows read the
// arguments after it from the right place.
template <typename V>
struct BindValue;

template <>
struct BindValue<bool> {
    static int push(lua_State* L, bool value) {
        lua_pushboolean(L, value ? 1 : 0);
        return 1;
    }
    static bool check(lua_State* L, int idx) { return lua_toboolean(L, idx) == 1; }
};

// A number type: pushed as a Lua number, checked by `Check`.
template <typename V, V (*Check)(lua_State*, int)>
struct BindNumber {
    static int push(lua_State* L, V value) {
        lua_pushnumber(L, lua_Number(value));
        return 1;
    }
    static V check(lua_State* L, int idx) { return Check(L, idx); }
};
template <>
struct BindValue<int32_t> : BindNumber<int32_t, bind_check_int> {};
template <>
struct BindValue<float> : BindNumber<float, bind_check_float> {};
template <>
struct BindValue<double> : BindNumber<double, luaL_checknumber> {};

// A string; a null result is pushed as nil.
template <>
struct BindValue<const char*> {
    static int push(lua_State* L, const char* value) {
        lua_pushstring(L, value);
        return 1;
    }
    static const char* check(lua_State* L, int idx) { return luaL_checkstring(L, idx); }
};

// An object argument: bind_check<T>. No push: whether a proxy takes over a
// reference is the function's to say (NewObject below, or its own code).
template <typename T>
struct BindValue<T*> {
    static T* check(lua_State* L, int idx) { return bind_check<T>(L, idx); }
};

// A result that is a new object: its proxy takes over the caller's
// reference.
struct NewObject {
    template <typename T>
    static int push(lua_State* L, T* object) {
        bind_push(L, object);
        return 1;
    }
};

// A method that only forwards to a member of the object at index 1, its
// arguments from index 2 and its result as their BindValues say:
// {"getWorldPoint", bind_method<&Body::getWorldPoint>}. For members that do
// not throw; bind_try_method for those that may. `Result` replaces the
// result's BindValue, and `Arg` the arguments' (a module whose numbers
// must be finite, say). A row binds one member function: the name of an
// overloaded member (&Body::applyForce) names none, so a w_ function
// chooses between its overloads.
template <auto Method, typename Result = DefaultResult<Method>, template <typename> class Arg = BindValue>
int bind_method(lua_State* L) {
    return bind_forward_method<Method, Result, false, Arg>(L);
}
template <auto Method, typename Result = DefaultResult<Method>, template <typename> class Arg = BindValue>
int bind_try_method(lua_State* L) {
    return bind_forward_method<Method, Result, true, Arg>(L);
}

// A method that only answers a member, `Value` pushing the result:
// {"getX", bind_getter<&Body::getX>}.
template <auto Getter, typename Value = BindValue<typename MemberOf<decltype(Getter)>::Result>>
int bind_getter(lua_State* L) {
    return bind_forward_method<Getter, Value, false, BindValue>(L);
}

// A method that only sets a member from argument 2, `Value` reading it:
// {"setX", bind_setter<&Body::setX>}.
template <auto Setter,
          typename Value = BindValue<std::tuple_element_t<0, typename MemberOf<decltype(Setter)>::Args>>>
int bind_setter(lua_State* L) {
    auto* self = bind_check<typename MemberOf<decltype(Setter)>::Class>(L, 1);
    (self->*Setter)(Value::check(L, 2));
    return 0;
}

// The same for a module function, on the module singleton in `*Slot`, its
// arguments from index 1: {"getDelta", bind_function<&instance, &Timer::getDelta>}.
// A static member or free function takes no singleton.
template <auto* Slot, auto Method, typename Result = DefaultResult<Method>, template <typename> class Arg = BindValue>
int bind_function(lua_State* L) {
    return bind_forward_function<Slot, Method, Result, false, Arg>(L);
}
template <auto* Slot, auto Method, typename Result = DefaultResult<Method>, template <typename> class Arg = BindValue>
int bind_try_function(lua_State* L) {
    return bind_forward_function<Slot, Method, Result, true, Arg>(L);
}

// A module query of the value named by argument 1, false for a name that
// names nothing:
// {"isDown", bind_named_query<&instance, event::Key, &Keyboard::getConstant, &Keyboard::isDown>}.
template <auto* Slot, typename E, bool (*Find)(const char*, E&), auto Query>
int bind_named_query(lua_State* L) {
    E value{};
    bool known = Find(luaL_checkstring(L, 1), value);
    auto* self = static_cast<typename MemberOf<decltype(Query)>::Class*>(Slot->module);
    lua_pushboolean(L, known && (self->*Query)(value));
    return 1;
}

// The value named by the string at idx, or a Lua error: `message` is a
// format with one "%s" for the name given.
template <typename E, unsigned N>
E bind_check_enum(lua_State* L, int idx, const NameMap<E, N>& names, const char* message) {
    const char* name = luaL_checkstring(L, idx);
    E value{};
    if (!names.find(name, value))
        bind_raise(L, message, name);
    return value;
}

} // namespace jarn

// The two Data methods, for a type's methods table.
#define JARN_DATA_METHODS {"getPointer", jarn::bind_data_get_pointer}, {"getSize", jarn::bind_data_get_size}
