#pragma once

// The binding layer's internals: the proxies themselves, registration, the
// start-up hooks and the machinery behind the one-line rows. runtime/bind.h
// includes this and is what a binding file reads; the few files that build
// the layer's neighbours (the root module, the thread module's mailboxes,
// physics' watched proxies, the tests) reach in here too.

#include <cstdint>
#include <cstring>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include <lua.hpp>

#include "Data.h"
#include "Module.h"
#include "Object.h"
#include "types.h"

struct SDL_mutex;

namespace jarn {

// Declared here, defined in bind.h, for the rows' machinery below.
struct TypeRow;
template <typename V>
struct BindValue;
template <typename F>
void bind_try(lua_State* L, F&& body);
template <typename T>
T* bind_check(lua_State* L, int idx);

// The Lua full userdata that stands for a native object.
struct ObjectProxy {
    TypeBits bits;
    Object* object; // null once the proxy has been collected
    uint8_t owned;  // 1 when the proxy holds one reference
};


// What an opener hands to bind_register_module.
struct ModuleInfo {
    Module* instance;
    const char* name;          // short name: "timer"
    TypeBits bits;             // MODULE_T, or FILESYSTEM/IMAGE/SOUND_MODULE_T
    const luaL_Reg* functions; // ended by {nullptr, nullptr}
    const TypeRow* types;      // ended by {INVALID_ID, nullptr}, or null
};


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


void bind_preload(lua_State* L, lua_CFunction f, const char* name);
void bind_add_searcher(lua_State* L, lua_CFunction f);
void bind_ensure_global(lua_State* L, const char* name);


// An optional number, `def` when the argument is none or nil, narrowed by
// `narrow`.
template <typename V, V (*narrow)(double)>
V bind_opt_narrowed(lua_State* L, int idx, V def) {
    lua_Number value = lua_tonumber(L, idx);
    if (value != 0 || !lua_isnoneornil(L, idx))
        return narrow(value != 0 ? value : luaL_checknumber(L, idx));
    return def;
}


// The count of arguments a value's check reads: its `slots`, else 1.
template <typename V, typename = void>
struct BindSlots : std::integral_constant<int, 1> {};
template <typename V>
struct BindSlots<V, std::void_t<decltype(V::slots)>> : std::integral_constant<int, V::slots> {};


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


// ---- shared methods and locks ---------------------------------------------

// getPointer and getSize, in the methods table of every Data type.
int bind_data_get_pointer(lua_State* L);
int bind_data_get_size(lua_State* L);
void open_data_type(lua_State* L);

// Held around every release made by proxy collection (bind_let_go), and
// around the releases physics makes on a proxy's behalf.
SDL_mutex* collection_mutex();

} // namespace jarn
