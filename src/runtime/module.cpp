/*
 * Keeps one ModuleRuntime per library and drives the host's two-step load. module_init fills a
 * module definition with create and exec slots. create_module pins the first interpreter and
 * returns the already-executed module on later imports. exec_module publishes the namespace that
 * `global` reads and runs the body, marking the module executed only when the body finishes.
 * Module wraps a module's dict for set, get and `from ... import`, and lookup_global resolves a
 * name through a namespace, then the builtins.
 */
#include "runtime/module.h"

#include "runtime/function.h"

namespace kestro {

// Declared ahead because Module::get uses it before its definition.
object lookup_global(PyObject* globals, PyObject* name);

namespace {

// Each module library links its own copy of the runtime, so this state is
// per module.
struct ModuleRuntime {
    // The host keeps the pointer from PyModuleDef_Init, so def and slots live in this static
    // state, not on the stack.
    PyModuleDef def;
    PyModuleDef_Slot slots[4];
    ModuleBody body = nullptr;
    PyObject* executed = nullptr;  // the module whose body ran to its end
    PyObject* globals = nullptr;   // namespace of the module being run or run last
    // -1 means no interpreter has loaded the module yet.
    int64_t interpreter = -1;
};

ModuleRuntime runtime;

// The first call records its interpreter's ID, and a call from any other interpreter gets
// ImportError. Once a body has finished, the same module object comes back, and exec_module sees
// it and returns at once.
PyObject* create_module(PyObject* spec, PyModuleDef*) {
    const int64_t current = PyInterpreterState_GetID(PyInterpreterState_Get());
    if (runtime.interpreter == -1) {
        runtime.interpreter = current;
    } else if (current != runtime.interpreter) {
        PyErr_SetString(PyExc_ImportError,
                        "Interpreter change detected - this module can only be loaded into one interpreter per "
                        "process.");
        return nullptr;
    }
    if (runtime.executed != nullptr) return Py_NewRef(runtime.executed);
    PyObject* name = PyObject_GetAttrString(spec, "name");
    if (name == nullptr) return nullptr;
    PyObject* module = PyModule_NewObject(name);
    Py_DECREF(name);
    return module;
}

int exec_module(PyObject* module) {
    // The module was already executed, so the body is not run again.
    if (module == runtime.executed) return 0;
    PyObject* dict = PyModule_GetDict(module);
    // Set before the body runs so `global` inside it reads this module's namespace. After a
    // failure, executed stays null, so the next import makes and runs a new module.
    Py_XSETREF(runtime.globals, Py_NewRef(dict));
    try {
        Module namespace_(module);
        runtime.body(namespace_);
    } catch (...) {
        set_error_from_current_exception();
        return -1;
    }
    // Recorded only after the body finished, and this reference is kept for the process.
    runtime.executed = Py_NewRef(module);
    return 0;
}

}  // namespace

// Both handles are borrowed: the dict lives as long as the module.
Module::Module(handle module) : module_(module), dict_(PyModule_GetDict(module.ptr())) {}

object Module::name() const { return attr(module_, "__name__"_n); }

void Module::set(const char* name, handle value) const {
    if (PyDict_SetItem(dict_.ptr(), intern(name), value.ptr()) < 0) throw_error();
}

object Module::get(const char* name) const { return lookup_global(dict_.ptr(), intern(name)); }

namespace {
// Resolves a name the way `from X import n` does: the attribute first, then, on AttributeError,
// the entry "X.n" in sys.modules. For package "pkg" and name "sub" that is "pkg.sub". Errors other
// than AttributeError propagate.
object import_from(handle module, PyObject* name) {
    PyObject* value = PyObject_GetAttr(module.ptr(), name);
    if (value != nullptr) return steal(value);
    if (!PyErr_ExceptionMatches(PyExc_AttributeError)) throw_error();
    PyErr_Clear();
    // A submodule that is imported but not yet bound on its package.
    PyObject* package_name = PyModule_Check(module.ptr()) ? PyModule_GetNameObject(module.ptr()) : nullptr;
    if (package_name != nullptr) {
        object full_name = steal(PyUnicode_FromFormat("%U.%U", package_name, name));
        Py_DECREF(package_name);
        PyObject* submodule = nullptr;
        if (PyDict_GetItemRef(PyImport_GetModuleDict(), full_name.ptr(), &submodule) < 0) throw_error();
        if (submodule != nullptr) return steal(submodule);
    } else {
        PyErr_Clear();
    }
    PyErr_Format(PyExc_ImportError, "cannot import name %S", name);
    throw_error();
}
}  // namespace

void Module::from_import(const char* module, std::initializer_list<ImportName> names) {
    // Leading dots give the relative level: "..util" gives level 2 and name "util".
    int level = 0;
    while (module[level] == '.') ++level;
    object fromlist = steal(PyTuple_New(static_cast<Py_ssize_t>(names.size())));
    Py_ssize_t i = 0;
    for (const ImportName& n : names) PyTuple_SET_ITEM(fromlist.ptr(), i++, Py_NewRef(intern(n.name)));
    object module_name = to_object(module + level);
    // This module's dict serves as globals, so a relative import resolves against this module. A
    // non-empty fromlist makes the call return the named module rather than its top-level package.
    object imported = steal(
        PyImport_ImportModuleLevelObject(module_name.ptr(), dict_.ptr(), nullptr, fromlist.ptr(), level));
    // Each name is bound under its `as` name.
    for (const ImportName& n : names) set(n.as, import_from(imported, intern(n.name)));
}

object global(PyObject* name) { return lookup_global(runtime.globals, name); }

// Looks in the namespace, then the builtins. PyDict_GetItemRef returns new references, so both are
// stolen.
object lookup_global(PyObject* globals, PyObject* name) {
    PyObject* value = nullptr;
    if (PyDict_GetItemRef(globals, name, &value) < 0) throw_error();
    if (value != nullptr) return steal(value);
    if (PyDict_GetItemRef(PyEval_GetBuiltins(), name, &value) < 0) throw_error();
    if (value != nullptr) return steal(value);
    PyErr_Format(PyExc_NameError, "name '%U' is not defined", name);
    throw_error();
}

// Called from the PyInit_ function that KESTRO_MODULE defines, and it returns the definition for
// the host's two-step load. m_size 0 keeps no per-module state, since this library's state is the
// static runtime.
PyObject* module_init(const char* name, ModuleBody body) {
    runtime.body = body;
    runtime.slots[0] = {Py_mod_create, reinterpret_cast<void*>(&create_module)};
    runtime.slots[1] = {Py_mod_exec, reinterpret_cast<void*>(&exec_module)};
    // Declared so that the host reaches create_module in any interpreter,
    // which then refuses every interpreter but the first.
    runtime.slots[2] = {Py_mod_multiple_interpreters, Py_MOD_PER_INTERPRETER_GIL_SUPPORTED};
    runtime.slots[3] = {0, nullptr};
    runtime.def = {PyModuleDef_HEAD_INIT};
    runtime.def.m_name = name;
    runtime.def.m_doc = nullptr;
    runtime.def.m_size = 0;
    runtime.def.m_slots = runtime.slots;
    return PyModuleDef_Init(&runtime.def);
}

}  // namespace kestro
