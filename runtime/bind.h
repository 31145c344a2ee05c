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

struct SDL_mutex;

namespace jarn {

// The Lua full userdata that stands for a native object.
struct ObjectProxy {
    TypeBits bits;
    Object* object; // null once the proxy has been collected
    uint8_t owned;  // 1 when the proxy holds one reference
};

// One object type of a module: its identity and its methods.
struct TypeRow {
    TypeId type;
    const luaL_Reg* methods; // ended by {nullptr, nullptr}, or null
};

// What an opener hands to bind_register_module.
struct ModuleInfo {
    Module* instance;
    const char* name;          // short name: "timer"
    TypeBits bits;             // MODULE_T, or FILESYSTEM/IMAGE/SOUND_MODULE_T
    const luaL_Reg* functions; // ended by {nullptr, nullptr}
    const TypeRow* types;      // ended by {INVALID_ID, nullptr}, or null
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

// The name scripts see for a type identity ("World").
const char* bind_type_name(TypeId id);

// Pushes a new proxy. An owned proxy takes over one reference the caller
// already holds.
void bind_push_object(lua_State* L, const char* typeName, TypeBits bits, Object* object, bool owned);

// Tells the state's collector that the state now answers for the native
// memory of `object` (Object::nativeSize): once enough has added up, the
// collector is stepped as though that much had been allocated in Lua. An
// owning push does this itself when its proxy is the object's only holder;
// a value taken out of a mailbox does it once the mailbox lets go.
void bind_note_native(lua_State* L, const Object* object);

// The proxy at idx, or null when the value is not one of ours.
ObjectProxy* bind_to_proxy(lua_State* L, int idx);

// The untyped core of bind_check_object.
Object* bind_check_object_raw(lua_State* L, int idx, const char* typeName, TypeBits bits);

template <typename T>
T* bind_check_object(lua_State* L, int idx, const char* typeName, TypeBits bits) {
    return static_cast<T*>(bind_check_object_raw(L, idx, typeName, bits));
}

bool bind_is_object(lua_State* L, int idx, TypeBits bits);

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

// Makes the proxy refer to nothing, so that it fails every type check from
// then on, and releases the reference it owned, if any, under
// collection_mutex. What proxy collection does, for objects a script may
// let go of early.
void bind_let_go(ObjectProxy* p);

// A proxy that owns no reference may watch its object instead (a weak
// pointer that expires when the object goes): bind_watch gives the proxy
// at idx the watch, and bind_to_live_proxy lets such a proxy go, as
// bind_let_go does, once its object is gone. Whoever reads a proxy's
// object without a type check of the object's own kind (the mailbox,
// say) reads it through bind_to_live_proxy.
void bind_watch(lua_State* L, int idx, std::weak_ptr<const void> watch);
ObjectProxy* bind_to_live_proxy(lua_State* L, int idx);

// ---- registration ---------------------------------------------------------

void bind_register_type(lua_State* L, const char* typeName, const luaL_Reg* methods);
void bind_register_type(lua_State* L, TypeId type, const luaL_Reg* methods);
int bind_register_module(lua_State* L, const ModuleInfo& info);

// The whole of a module opener: retains the singleton in `slot` or creates
// it (an exception becomes a Lua error and nothing is registered), then
// registers the module.
int bind_open_module(lua_State* L, Module*& slot, Module* (*create)(), const char* name, TypeBits bits,
                     const luaL_Reg* functions, const TypeRow* types);

template <typename Impl>
Module* bind_create_module() {
    return new Impl();
}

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

void bind_preload(lua_State* L, lua_CFunction f, const char* name);
void bind_add_searcher(lua_State* L, lua_CFunction f);
void bind_ensure_global(lua_State* L, const char* name);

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
// An optional number, `def` when the argument is none or nil, narrowed by
// `narrow`.
template <typename V, V (*narrow)(double)>
V bind_opt_narrowed(lua_State* L, int idx, V def) {
    lua_Number value = lua_tonumber(L, idx);
    if (value != 0 || !lua_isnoneornil(L, idx))
        return narrow(value != 0 ? value : luaL_checknumber(L, idx));
    return def;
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

// The count of arguments a value's check reads: its `slots`, else 1.
template <typename V, typename = void>
struct BindSlots : std::integral_constant<int, 1> {};
template <typename V>
struct BindSlots<V, std::void_t<decltype(V::slots)>> : std::integral_constant<int, V::slots> {};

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

// The class, result and arguments of a member function.
template <typename M>
struct MemberOf;
template <typename T, typename R, typename... A>
struct MemberOf<R (T::*)(A...)> {
    using Class = T;
    using Result = std::decay_t<R>;
    using Args = std::tuple<std::decay_t<A>...>;
};
template <typename T, typename R, typename... A>
struct MemberOf<R (T::*)(A...) const> : MemberOf<R (T::*)(A...)> {};
// A free or static function: no object.
template <typename R, typename... A>
struct MemberOf<R (*)(A...)> : MemberOf<R (Module::*)(A...)> {};

// Where each of the values A... starts, counted from the first argument:
// every value takes the slots of its Arg.
template <template <typename> class Arg, typename... A>
struct BindOffsets {
    int at[sizeof...(A) + 1] = {};
    constexpr BindOffsets() {
        const int slots[] = {BindSlots<Arg<A>>::value..., 0};
        for (size_t i = 0; i < sizeof...(A); ++i)
            at[i + 1] = at[i] + slots[i];
    }
};

// Calls `Method` on `self` with the arguments from index `first` on, each
// read in order by `Arg<A>::check` (BindValue unless a row says otherwise),
// and pushes the result by `Result`; a `Result` of void pushes nothing,
// whatever the member returns. With `Try` the call runs inside bind_try,
// after every argument is read.
template <auto Method, typename Result, bool Try, template <typename> class Arg, typename Self, typename... A,
          size_t... I>
int bind_forward(lua_State* L, Self* self, [[maybe_unused]] int first, std::tuple<A...>*, std::index_sequence<I...>) {
    [[maybe_unused]] constexpr BindOffsets<Arg, A...> offsets;
    // A braced list reads the arguments left to right.
    std::tuple<A...> args{Arg<A>::check(L, first + offsets.at[I])...};
    auto call = [&]() -> decltype(auto) {
        if constexpr (std::is_member_function_pointer_v<decltype(Method)>)
            return (self->*Method)(std::get<I>(args)...);
        else
            return Method(std::get<I>(args)...);
    };
    if constexpr (std::is_void_v<Result>) {
        if constexpr (Try)
            bind_try(L, [&] { call(); });
        else
            call();
        return 0;
    } else if constexpr (Try) {
        std::decay_t<decltype(call())> result{};
        bind_try(L, [&] { result = call(); });
        return Result::push(L, result);
    } else {
        return Result::push(L, call());
    }
}

// The result's BindValue, or none for a method that returns nothing.
template <typename R>
struct ResultValue {
    using Type = BindValue<R>;
};
template <>
struct ResultValue<void> {
    using Type = void;
};
template <auto Method>
using DefaultResult = typename ResultValue<typename MemberOf<decltype(Method)>::Result>::Type;

// The rows' object of a method (the object at index 1, arguments from 2)
// and of a module function (the singleton in `*Slot`, arguments from 1).
template <auto Method, typename Result, bool Try, template <typename> class Arg>
int bind_forward_method(lua_State* L) {
    using M = MemberOf<decltype(Method)>;
    auto* self = bind_check<typename M::Class>(L, 1);
    return bind_forward<Method, Result, Try, Arg>(L, self, 2, static_cast<typename M::Args*>(nullptr),
                                                  std::make_index_sequence<std::tuple_size_v<typename M::Args>>{});
}
template <auto* Slot, auto Method, typename Result, bool Try, template <typename> class Arg>
int bind_forward_function(lua_State* L) {
    using M = MemberOf<decltype(Method)>;
    auto* self = static_cast<typename M::Class*>(Slot->module);
    return bind_forward<Method, Result, Try, Arg>(L, self, 1, static_cast<typename M::Args*>(nullptr),
                                                  std::make_index_sequence<std::tuple_size_v<typename M::Args>>{});
}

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

// ---- shared methods and locks ---------------------------------------------

// getPointer and getSize, in the methods table of every Data type.
int bind_data_get_pointer(lua_State* L);
int bind_data_get_size(lua_State* L);
void open_data_type(lua_State* L);

// Held around every release made by proxy collection (bind_let_go), and
// around the releases physics makes on a proxy's behalf.
SDL_mutex* collection_mutex();

} // namespace jarn

// The two Data methods, for a type's methods table.
#define JARN_DATA_METHODS {"getPointer", jarn::bind_data_get_pointer}, {"getSize", jarn::bind_data_get_size}
