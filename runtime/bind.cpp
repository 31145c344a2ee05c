#include "bind.h"

#include <climits>
#include <cstdarg>
#include <cstdlib>

#include <SDL.h>

namespace jarn {

namespace {

// Every metatable the layer hands out carries this key. A script cannot
// make a light userdata of this address, so no other userdata passes.
char proxyTag;

// The registry key of the table that holds each module's owning proxy.
char moduleReferences;

int proxy_gc(lua_State* L);

// Pushes jarn.<module>.<function>, or raises naming what is missing.
void bind_get_function(lua_State* L, const char* module, const char* function) {
    lua_getglobal(L, "jarn");
    if (lua_isnil(L, -1))
        luaL_error(L, "Could not find global jarn!");
    lua_getfield(L, -1, module);
    if (lua_isnil(L, -1))
        luaL_error(L, "Could not find jarn.%s!", module);
    lua_getfield(L, -1, function);
    if (lua_isnil(L, -1))
        luaL_error(L, "Could not find jarn.%s.%s!", module, function);
    lua_replace(L, -3);
    lua_pop(L, 1);
}

// What each state keeps so that a type check compares its value's metatable
// by pointer instead of looking a tag up in it: the metatable of every type
// identity this state registered. It lives in a userdata of the state's
// registry and is reached through the state's allocator data, which the
// stock allocator does not use.
struct StateCache {
    const void* metatables[TYPE_ID_COUNT];
    // Native bytes this state came to hold that its collector has not yet
    // been stepped for.
    size_t nativeDebt;
};
char stateCacheKey;

void* stock_alloc(void*, void* block, size_t, size_t size) {
    if (size == 0) {
        free(block);
        return nullptr;
    }
    return realloc(block, size);
}

// The stock allocator's function, to tell a state made by luaL_newstate from
// one whose allocator has data of its own (which is then left alone).
lua_Alloc stockAllocator() {
    static lua_Alloc stock = [] {
        lua_State* probe = luaL_newstate();
        void* data;
        lua_Alloc f = lua_getallocf(probe, &data);
        lua_close(probe);
        return f;
    }();
    return stock;
}

StateCache* stateCache(lua_State* L) {
    void* data;
    return lua_getallocf(L, &data) == stock_alloc ? static_cast<StateCache*>(data) : nullptr;
}

// The state's cache, made at its first registration (or its first
// heavy object) when its allocator is the stock one; null otherwise.
StateCache* ensureStateCache(lua_State* L) {
    if (StateCache* cache = stateCache(L))
        return cache;
    void* data;
    if (lua_getallocf(L, &data) != stockAllocator() || data)
        return nullptr;
    lua_pushlightuserdata(L, &stateCacheKey);
    StateCache* cache = static_cast<StateCache*>(lua_newuserdata(L, sizeof(StateCache)));
    memset(cache, 0, sizeof(StateCache));
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_setallocf(L, stock_alloc, cache);
    return cache;
}

// Remembers the metatable on top of the stack as the one of `type`.
void cacheMetatable(lua_State* L, TypeId type) {
    if (StateCache* cache = ensureStateCache(L))
        cache->metatables[type] = lua_topointer(L, -1);
}

// Makes the metatable on top of the stack a proxy metatable: tagged, with
// the collector's __gc, and an "__index" table of its own for the methods.
// The methods never sit in the metatable itself, so no script reaches
// "__gc" through a proxy and releases an object, or a module, early.
void prepareMetatable(lua_State* L) {
    lua_pushlightuserdata(L, &proxyTag);
    lua_pushboolean(L, 1);
    lua_rawset(L, -3);
    lua_pushcfunction(L, proxy_gc);
    lua_setfield(L, -2, "__gc");
    bind_ensure_field(L, "__index");
    lua_pop(L, 1);
}

// A script may call __gc by hand: release at most once, and let the proxy
// fail type checks from now on.
int proxy_gc(lua_State* L) {
    ObjectProxy* p = bind_to_proxy(L, 1);
    if (p && p->object)
        bind_let_go(p);
    return 0;
}

int proxy_type_name(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    return 1;
}

int proxy_type_of(lua_State* L) {
    ObjectProxy* p = bind_to_proxy(L, 1);
    if (!p || !p->object)
        return luaL_error(L, "Incorrect parameter type: expected Object");
    TypeId id = INVALID_ID;
    const char* name = lua_tostring(L, 2);
    if (name)
        typeNames().find(name, id);
    lua_pushboolean(L, p->bits.has(id));
    return 1;
}

// Native bytes go to the collector in steps of at least this much, so that
// small objects made in numbers cost one step now and then.
const size_t NATIVE_STEP_BYTES = 16 * 1024;

} // namespace

void bind_note_native(lua_State* L, const Object* object) {
    size_t bytes = object->nativeSize();
    if (bytes == 0)
        return;
    StateCache* cache = ensureStateCache(L);
    if (cache) {
        cache->nativeDebt += bytes;
        if (cache->nativeDebt < NATIVE_STEP_BYTES)
            return;
        bytes = cache->nativeDebt & ~size_t(1023);
        cache->nativeDebt -= bytes;
    } else {
        bytes += 1023; // nowhere to keep a remainder: round up
    }
    // As much collector work as that many kilobytes allocated in Lua would
    // bring; a step that ends a cycle stops there.
    size_t kilobytes = bytes >> 10;
    lua_gc(L, LUA_GCSTEP, kilobytes < size_t(INT_MAX) ? int(kilobytes) : INT_MAX);
}

SDL_mutex* collection_mutex() {
    static SDL_mutex* mutex = SDL_CreateMutex();
    return mutex;
}

void bind_let_go(ObjectProxy* p) {
    Object* object = p->object;
    bool owned = p->owned != 0;
    p->object = nullptr;
    p->bits = TypeBits{0, 0};
    p->owned = 0;
    if (owned && object) {
        SDL_mutex* m = collection_mutex();
        SDL_mutexP(m);
        object->release();
        SDL_mutexV(m);
    }
}

namespace {

// A watch sits in the watching proxy's environment under this key.
char watchKey;
typedef std::weak_ptr<const void> Watch;

int watch_gc(lua_State* L) {
    static_cast<Watch*>(lua_touserdata(L, 1))->~Watch();
    return 0;
}

} // namespace

void bind_watch(lua_State* L, int idx, std::weak_ptr<const void> watch) {
    if (idx < 0)
        idx = lua_gettop(L) + 1 + idx;
    lua_newtable(L);
    lua_pushlightuserdata(L, &watchKey);
    new (lua_newuserdata(L, sizeof(Watch))) Watch(std::move(watch));
    if (bind_ensure_registry_table(L, &watchKey)) {
        lua_pushcfunction(L, watch_gc);
        lua_setfield(L, -2, "__gc");
    }
    lua_setmetatable(L, -2);
    lua_rawset(L, -3);
    lua_setfenv(L, idx);
}

ObjectProxy* bind_to_live_proxy(lua_State* L, int idx) {
    ObjectProxy* p = bind_to_proxy(L, idx);
    if (!p || !p->object || p->owned)
        return p;
    lua_getfenv(L, idx);
    lua_pushlightuserdata(L, &watchKey);
    lua_rawget(L, -2);
    Watch* watch = lua_type(L, -1) == LUA_TUSERDATA && lua_objlen(L, -1) == sizeof(Watch)
                       ? static_cast<Watch*>(lua_touserdata(L, -1))
                       : nullptr;
    lua_pop(L, 2);
    if (watch && watch->expired())
        bind_let_go(p);
    return p;
}

void bind_ensure_field(lua_State* L, const char* name) {
    lua_getfield(L, -1, name);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setfield(L, -3, name);
    }
}

bool bind_ensure_registry_table(lua_State* L, const void* key, const char* weak) {
    lua_pushlightuserdata(L, const_cast<void*>(key));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
        return false;
    lua_pop(L, 1);
    lua_newtable(L);
    if (weak) {
        lua_createtable(L, 0, 1);
        lua_pushstring(L, weak);
        lua_setfield(L, -2, "__mode");
        lua_setmetatable(L, -2);
    }
    lua_pushlightuserdata(L, const_cast<void*>(key));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return true;
}

int bind_raise(lua_State* L, const char* format, ...) {
    va_list args;
    va_start(args, format);
    luaL_where(L, 1);
    lua_pushvfstring(L, format, args);
    va_end(args);
    lua_concat(L, 2);
    return lua_error(L);
}

const char* bind_type_name(TypeId id) {
    // Looked up once: every check and push asks for a name.
    static const char* const* names = [] {
        static const char* table[TYPE_ID_COUNT];
        for (int i = 0; i < TYPE_ID_COUNT; ++i)
            if (!typeNames().find(TypeId(i), table[i]))
                table[i] = "Invalid";
        return table;
    }();
    return id >= 0 && id < TYPE_ID_COUNT ? names[id] : "Invalid";
}

void bind_push_object(lua_State* L, const char* typeName, TypeBits bits, Object* object, bool owned) {
    ObjectProxy* p = static_cast<ObjectProxy*>(lua_newuserdata(L, sizeof(ObjectProxy)));
    p->bits = bits;
    p->object = object;
    p->owned = owned ? 1 : 0;
    // A type this state has not registered (yet): the proxy still releases
    // its object when it is collected.
    if (luaL_newmetatable(L, typeName)) {
        prepareMetatable(L);
        TypeId id = INVALID_ID;
        if (typeNames().find(typeName, id) && id != INVALID_ID && bits.mostDerived() == id)
            cacheMetatable(L, id);
    }
    lua_setmetatable(L, -2);
    // A proxy that is its object's only holder brings the object's native
    // memory into this state; one more proxy of an object held elsewhere
    // (a getter's result) brings none.
    if (owned && object && object->referenceCount() == 1)
        bind_note_native(L, object);
}

ObjectProxy* bind_to_proxy(lua_State* L, int idx) {
    if (lua_type(L, idx) != LUA_TUSERDATA || lua_objlen(L, idx) != sizeof(ObjectProxy))
        return nullptr;
    // Taken before the metatable is pushed, which moves a relative index.
    ObjectProxy* p = static_cast<ObjectProxy*>(lua_touserdata(L, idx));
    if (!lua_getmetatable(L, idx))
        return nullptr;
    if (StateCache* cache = stateCache(L)) {
        // Any userdata of this size may be read; only ours has a metatable
        // this state registered for the type its first bytes name.
        TypeId id = p->bits.mostDerived();
        if (id < TYPE_ID_COUNT && cache->metatables[id] && cache->metatables[id] == lua_topointer(L, -1)) {
            lua_pop(L, 1);
            return p;
        }
    }
    lua_pushlightuserdata(L, &proxyTag);
    lua_rawget(L, -2);
    bool ours = lua_toboolean(L, -1) != 0;
    lua_pop(L, 2);
    return ours ? p : nullptr;
}

Object* bind_check_object_raw(lua_State* L, int idx, const char* typeName, TypeBits bits) {
    if (!lua_isuserdata(L, idx)) // full or light
        luaL_error(L, "Incorrect parameter type: expected userdata.");
    ObjectProxy* p = bind_to_proxy(L, idx);
    if (!p || !p->object || !p->bits.includes(bits))
        luaL_error(L, "Incorrect parameter type: expected %s", typeName);
    return p->object;
}

bool bind_is_object(lua_State* L, int idx, TypeBits bits) {
    ObjectProxy* p = bind_to_proxy(L, idx);
    return p && p->object && p->bits.includes(bits);
}

void bind_register_type(lua_State* L, TypeId type, const luaL_Reg* methods) {
    bind_register_type(L, bind_type_name(type), methods);
}

void bind_register_type(lua_State* L, const char* typeName, const luaL_Reg* methods) {
    luaL_newmetatable(L, typeName);
    prepareMetatable(L);
    TypeId id = INVALID_ID;
    if (typeNames().find(typeName, id) && id != INVALID_ID)
        cacheMetatable(L, id);
    lua_pushstring(L, typeName);
    lua_pushcclosure(L, proxy_type_name, 1);
    lua_setfield(L, -2, "__tostring");
    lua_getfield(L, -1, "__index");
    lua_pushstring(L, typeName);
    lua_pushcclosure(L, proxy_type_name, 1);
    lua_setfield(L, -2, "type");
    lua_pushcfunction(L, proxy_type_of);
    lua_setfield(L, -2, "typeOf");
    // Methods go into the "__index" table; a metamethod ("__gc" of a type
    // that lets its objects go its own way) goes into the metatable, where
    // Lua finds it and a method call does not.
    for (const luaL_Reg* m = methods; m && m->name; ++m) {
        lua_pushcfunction(L, m->func);
        lua_setfield(L, strncmp(m->name, "__", 2) == 0 ? -3 : -2, m->name);
    }
    lua_pop(L, 2);
}

int bind_register_module(lua_State* L, const ModuleInfo& info) {
    bind_ensure_global(L, "jarn");
    bind_ensure_field(L, "_modules");
    lua_remove(L, -2);

    // The state's reference to the module belongs to a proxy in the
    // registry, released when the state closes: the module's functions use
    // the instance, so nothing a script does to jarn._modules may release
    // it earlier. The proxy scripts see there holds no reference.
    luaL_newmetatable(L, info.instance->moduleName());
    prepareMetatable(L);
    lua_pop(L, 1);
    bind_ensure_registry_table(L, &moduleReferences);
    bind_push_object(L, info.instance->moduleName(), info.bits, info.instance, true);
    lua_setfield(L, -2, info.name);
    lua_pop(L, 1);
    bind_push_object(L, info.instance->moduleName(), info.bits, info.instance, false);
    lua_setfield(L, -2, info.name);
    lua_pop(L, 1);

    bind_ensure_global(L, "jarn");
    lua_newtable(L);
    if (info.functions)
        luaL_register(L, nullptr, info.functions);
    if (info.types)
        for (const TypeRow* t = info.types; t->type != INVALID_ID; ++t)
            bind_register_type(L, t->type, t->methods);
    lua_setfield(L, -2, info.name);
    lua_pop(L, 1);
    return 0;
}

int bind_open_module(lua_State* L, Module*& slot, Module* (*create)(), const char* name, TypeBits bits,
                     const luaL_Reg* functions, const TypeRow* types) {
    Module* instance = nullptr;
    bind_try(L, [&] { instance = Module::acquire(slot, create); });
    return bind_register_module(L, ModuleInfo{instance, name, bits, functions, types});
}

void bind_preload(lua_State* L, lua_CFunction f, const char* name) {
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    lua_pushcfunction(L, f);
    lua_setfield(L, -2, name);
    lua_pop(L, 2);
}

void bind_add_searcher(lua_State* L, lua_CFunction f) {
    lua_getglobal(L, "package");
    if (lua_isnil(L, -1))
        luaL_error(L, "Can't register searcher: package table does not exist.");
    lua_getfield(L, -1, "loaders");
    if (lua_isnil(L, -1))
        luaL_error(L, "Can't register searcher: package.loaders table does not exist.");
    lua_pushcfunction(L, f);
    lua_rawseti(L, -2, static_cast<int>(lua_objlen(L, -2)) + 1);
    lua_pop(L, 2);
}

void bind_ensure_global(lua_State* L, const char* name) {
    lua_getglobal(L, name);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setglobal(L, name);
    }
}

void bind_convert_arg(lua_State* L, int idx, const char* module, const char* function) {
    bind_get_function(L, module, function);
    lua_pushvalue(L, idx);
    lua_call(L, 1, 1);
    lua_replace(L, idx);
}

void bind_convert_args(lua_State* L, const int* indices, int count, const char* module, const char* function) {
    // An index past the arguments given stands for nil, not for whatever
    // this call has pushed there since.
    const int top = lua_gettop(L);
    bind_get_function(L, module, function);
    for (int i = 0; i < count; ++i) {
        if (indices[i] > top)
            lua_pushnil(L);
        else
            lua_pushvalue(L, indices[i]);
    }
    lua_call(L, count, 1);
    lua_replace(L, indices[0]);
}

void bind_string_to_file(lua_State* L, int idx) { bind_convert_arg(L, idx, "filesystem", "newFile"); }

void bind_check_min_args(lua_State* L, int minimum) {
    int count = lua_gettop(L);
    if (count < minimum)
        luaL_error(L, "Incorrect number of arguments. Got [%d], expected at least [%d]", count, minimum);
}

void bind_check_arg_range(lua_State* L, int minimum, int maximum) {
    int count = lua_gettop(L);
    if (count < minimum || count > maximum)
        luaL_error(L, "Incorrect number of arguments. Got [%d], expected [%d-%d]", count, minimum, maximum);
}

bool bind_to_bool(lua_State* L, int idx) { return lua_toboolean(L, idx) == 1; }

void bind_push_bool(lua_State* L, bool value) { lua_pushboolean(L, value ? 1 : 0); }

bool bind_opt_bool(lua_State* L, int idx, bool def) {
    return lua_type(L, idx) == LUA_TBOOLEAN ? lua_toboolean(L, idx) != 0 : def;
}

int bind_data_get_pointer(lua_State* L) {
    Data* d = bind_check<Data>(L, 1);
    lua_pushlightuserdata(L, d->getPointer());
    return 1;
}

int bind_data_get_size(lua_State* L) {
    Data* d = bind_check<Data>(L, 1);
    lua_pushinteger(L, d->getSize());
    return 1;
}

void open_data_type(lua_State* L) {
    static const luaL_Reg methods[] = {JARN_DATA_METHODS, {nullptr, nullptr}};
    bind_register_type(L, "Data", methods);
}

} // namespace jarn
