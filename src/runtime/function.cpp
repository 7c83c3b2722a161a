/*
 * Defines the host type behind compiled functions and builds its instances. make_function gathers
 * the name, qualname, module, doc, defaults, keyword defaults, annotations and a code object, then
 * fills a garbage-collected FunctionObject that owns its Signature. A call arrives by vectorcall,
 * or as a tuple and dict through function_call, which rebuilds the vectorcall form.
 * function_vectorcall puts any closure values first in a slot array and lets the signature parse
 * the arguments into the slots after them. It then runs the trampoline body on those slots. The
 * type is made once, cannot be instantiated from the host, and binds to instances as a method.
 */
#include "runtime/function.h"

#include <structmember.h>

namespace kestro {

namespace {

// The vectorcall, dict and weakrefs fields are found through the offsets published in
// function_members, so their placement here is what the host reads.
struct FunctionObject {
    PyObject_HEAD
    vectorcallfunc vectorcall;
    PyObject* dict;
    PyObject* weakrefs;
    PyObject* name;
    PyObject* qualname;
    PyObject* module;
    PyObject* doc;
    PyObject* defaults;
    PyObject* kwdefaults;
    PyObject* annotations;
    PyObject* code;
    const Signature* signature;  // owned, freed with the object
    Trampoline body;
    PyObject* captured;  // closures: values passed before the arguments (a tuple), else null
};

FunctionObject* as_function(PyObject* o) { return reinterpret_cast<FunctionObject*>(o); }

// Captured values fill slots[0..captured) and the parser writes the arguments after them.
// make_function keeps captured plus slot_count within 2 * max_slots, so the array always fits.
// `held` is destroyed when this function returns, so any references the parser keeps there outlive
// the body call.
PyObject* function_vectorcall(PyObject* self, PyObject* const* args, size_t nargsf, PyObject* kwnames) {
    FunctionObject* f = as_function(self);
    PyObject* slots[2 * Signature::max_slots];
    ParsedReferences held;
    // With a closure tuple of 2 values and a 3-parameter signature, slots[0] and slots[1] are the
    // captured values (borrowed from the tuple that f owns), and parsing fills slots[2..4].
    const Py_ssize_t captured = f->captured ? PyTuple_GET_SIZE(f->captured) : 0;
    for (Py_ssize_t i = 0; i < captured; ++i) slots[i] = PyTuple_GET_ITEM(f->captured, i);
    try {
        // A false return means the parser has already set the host error.
        if (!f->signature->parse(args, PyVectorcall_NARGS(nargsf), kwnames, slots + captured, held)) return nullptr;
    } catch (...) {
        set_error_from_current_exception();
        return nullptr;
    }
    // The trampoline returns a new reference, or null with the error set.
    return f->body(slots);
}

// A call with a ready tuple and dict: unpacked to the vectorcall form here so
// that a dict with keys that are not strings reaches the argument parser.
PyObject* function_call(PyObject* self, PyObject* args, PyObject* kwargs) {
    // A tuple's items are contiguous, so without keywords its first item's address serves directly
    // as the argument stack.
    const Py_ssize_t nargs = PyTuple_GET_SIZE(args);
    const Py_ssize_t nkw = kwargs ? PyDict_GET_SIZE(kwargs) : 0;
    if (nkw == 0) return function_vectorcall(self, &PyTuple_GET_ITEM(args, 0), static_cast<size_t>(nargs), nullptr);
    // Keyword values follow the positional ones in the order PyDict_Next yields them, which is
    // also the order of kwnames: f(1, x=2) gives stack [1, 2], nargs 1, kwnames ("x",).
    std::unique_ptr<PyObject*[]> stack(new PyObject*[nargs + nkw]);
    for (Py_ssize_t i = 0; i < nargs; ++i) stack[i] = PyTuple_GET_ITEM(args, i);
    PyObject* kwnames = PyTuple_New(nkw);
    if (kwnames == nullptr) return nullptr;
    Py_ssize_t pos = 0, i = 0;
    PyObject *key, *value;
    while (PyDict_Next(kwargs, &pos, &key, &value)) {
        // The tuple needs its own reference to each key. Values stay borrowed from kwargs, which
        // the caller keeps alive across the call.
        PyTuple_SET_ITEM(kwnames, i, Py_NewRef(key));
        stack[nargs + i] = value;
        ++i;
    }
    PyObject* result = function_vectorcall(self, stack.get(), static_cast<size_t>(nargs), kwnames);
    Py_DECREF(kwnames);
    return result;
}

// Looked up on the class (obj null) or on None, it gives the function itself. On an instance it
// gives a types.MethodType bound to that instance.
PyObject* function_descr_get(PyObject* self, PyObject* obj, PyObject*) {
    if (obj == nullptr || obj == Py_None) return Py_NewRef(self);
    return PyMethod_New(self, obj);
}

PyObject* function_repr(PyObject* self) {
    return PyUnicode_FromFormat("<compiled function %U at %p>", as_function(self)->qualname, self);
}

// The type is a heap type that every instance references, so it is visited too.
int function_traverse(PyObject* self, visitproc visit, void* arg) {
    FunctionObject* f = as_function(self);
    Py_VISIT(Py_TYPE(self));
    Py_VISIT(f->dict);
    Py_VISIT(f->defaults);
    Py_VISIT(f->kwdefaults);
    Py_VISIT(f->annotations);
    Py_VISIT(f->doc);
    Py_VISIT(f->captured);
    return 0;
}

// Drops the fields that can take part in reference cycles. Py_CLEAR nulls them, so a later
// traverse or dealloc skips them.
int function_clear(PyObject* self) {
    FunctionObject* f = as_function(self);
    Py_CLEAR(f->dict);
    Py_CLEAR(f->defaults);
    Py_CLEAR(f->kwdefaults);
    Py_CLEAR(f->annotations);
    Py_CLEAR(f->doc);
    Py_CLEAR(f->captured);
    return 0;
}

// The object is untracked first so the collector never sees it half torn down. The type's
// reference is dropped only after tp_free, which still reads the type.
void function_dealloc(PyObject* self) {
    FunctionObject* f = as_function(self);
    PyTypeObject* type = Py_TYPE(self);
    PyObject_GC_UnTrack(self);
    if (f->weakrefs) PyObject_ClearWeakRefs(self);
    function_clear(self);
    Py_CLEAR(f->name);
    Py_CLEAR(f->qualname);
    Py_CLEAR(f->module);
    Py_CLEAR(f->code);
    // The Signature is owned by the object and freed only here.
    delete f->signature;
    type->tp_free(self);
    Py_DECREF(type);
}

// PyType_FromSpec reads the three offset entries to set the type's vectorcall, dict and
// weak-reference offsets.
PyMemberDef function_members[] = {
    {"__module__", _Py_T_OBJECT, offsetof(FunctionObject, module), 0, nullptr},
    {"__doc__", _Py_T_OBJECT, offsetof(FunctionObject, doc), 0, nullptr},
    {"__defaults__", _Py_T_OBJECT, offsetof(FunctionObject, defaults), Py_READONLY, nullptr},
    {"__kwdefaults__", _Py_T_OBJECT, offsetof(FunctionObject, kwdefaults), Py_READONLY, nullptr},
    {"__annotations__", _Py_T_OBJECT, offsetof(FunctionObject, annotations), Py_READONLY, nullptr},
    {"__code__", _Py_T_OBJECT, offsetof(FunctionObject, code), Py_READONLY, nullptr},
    {"__vectorcalloffset__", Py_T_PYSSIZET, offsetof(FunctionObject, vectorcall), Py_READONLY, nullptr},
    {"__dictoffset__", Py_T_PYSSIZET, offsetof(FunctionObject, dict), Py_READONLY, nullptr},
    {"__weaklistoffset__", Py_T_PYSSIZET, offsetof(FunctionObject, weakrefs), Py_READONLY, nullptr},
    {nullptr, 0, 0, 0, nullptr},
};

// __name__ and __qualname__ take only a str, as on a Python function: the repr
// formats __qualname__ as one.
int set_text(PyObject*& slot, PyObject* value, const char* message) {
    // A null value is a `del`, which is refused like a non-str: `del f.__name__` raises TypeError.
    if (value == nullptr || !PyUnicode_Check(value)) {
        PyErr_SetString(PyExc_TypeError, message);
        return -1;
    }
    Py_SETREF(slot, Py_NewRef(value));
    return 0;
}

// The name and qualname are never null: make_function sets both, and set_text refuses null.
PyObject* get_name(PyObject* self, void*) { return Py_NewRef(as_function(self)->name); }
int set_name(PyObject* self, PyObject* value, void*) {
    return set_text(as_function(self)->name, value, "__name__ must be set to a string object");
}
PyObject* get_qualname(PyObject* self, void*) { return Py_NewRef(as_function(self)->qualname); }
int set_qualname(PyObject* self, PyObject* value, void*) {
    return set_text(as_function(self)->qualname, value, "__qualname__ must be set to a string object");
}

// f->dict starts null, and the generic getter creates the dict on first access through the dict
// offset.
PyGetSetDef function_getset[] = {
    {"__name__", get_name, set_name, nullptr, nullptr},
    {"__qualname__", get_qualname, set_qualname, nullptr, nullptr},
    {"__dict__", PyObject_GenericGetDict, PyObject_GenericSetDict, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyTypeObject* function_type() {
    // One type per module library; made on first use and kept for the process.
    static PyTypeObject* type = [] {
        // The type's behavior slots are copied into the new type by PyType_FromSpec, so the local
        // array need not outlive this lambda.
        PyType_Slot slots[] = {
            {Py_tp_call, reinterpret_cast<void*>(&function_call)},
            {Py_tp_descr_get, reinterpret_cast<void*>(&function_descr_get)},
            {Py_tp_repr, reinterpret_cast<void*>(&function_repr)},
            {Py_tp_traverse, reinterpret_cast<void*>(&function_traverse)},
            {Py_tp_clear, reinterpret_cast<void*>(&function_clear)},
            {Py_tp_dealloc, reinterpret_cast<void*>(&function_dealloc)},
            {Py_tp_members, function_members},
            {Py_tp_getset, function_getset},
            {0, nullptr},
        };
        // The method-descriptor flag lets the host call it with the instance as the first argument
        // without making a bound method. DISALLOW_INSTANTIATION leaves make_function as the only
        // way to create one.
        PyType_Spec spec = {
            "compiled_function",
            sizeof(FunctionObject),
            0,
            Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC | Py_TPFLAGS_HAVE_VECTORCALL | Py_TPFLAGS_METHOD_DESCRIPTOR |
                Py_TPFLAGS_IMMUTABLETYPE | Py_TPFLAGS_DISALLOW_INSTANTIATION,
            slots,
        };
        return reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&spec));
    }();
    if (type == nullptr) throw_error();
    return type;
}

}  // namespace

// Must run inside a catch block, since it rethrows the exception being handled to sort it. A
// pybind11 host error is restored, and a pybind11 builtin exception sets its own type. Any other
// exception becomes SystemError.
void set_error_from_current_exception() {
    try {
        throw;
    } catch (py::error_already_set& e) {
        e.restore();
    } catch (py::builtin_exception& e) {
        e.set_error();
    } catch (std::exception& e) {
        PyErr_SetString(PyExc_SystemError, e.what());
    } catch (...) {
        PyErr_SetString(PyExc_SystemError, "unknown C++ exception");
    }
}

// Every object is built before allocation, so a failure throws while nothing is half built. With 3
// parameters and 2 captured values, 5 slots must not exceed 2 * max_slots.
object make_function(std::unique_ptr<Signature> signature, Trampoline body, const FunctionInfo& info,
                     handle captured, handle code_object) {
    if (captured && signature->slot_count() + PyTuple_GET_SIZE(captured.ptr()) > 2 * Signature::max_slots)
        raise(PyExc_SystemError, "too many closure values");
    PyTypeObject* type = function_type();
    // A given code object is reused. Otherwise one is built from the signature with the qualname
    // and module name.
    object code = code_object ? borrow(code_object.ptr()) : signature->code(info.qualname, info.module_name);
    object defaults = signature->defaults();
    object kwdefaults = signature->kwdefaults();
    object annotations = signature->annotations();
    object name = steal(PyUnicode_FromString(signature->name()));
    object doc = info.doc ? to_object(info.doc) : none();

    // PyObject_GC_New leaves the fields unset. All are filled before PyObject_GC_Track, because
    // traverse reads them once the object is tracked.
    FunctionObject* f = PyObject_GC_New(FunctionObject, type);
    if (f == nullptr) throw_error();
    f->vectorcall = &function_vectorcall;
    f->dict = nullptr;
    f->weakrefs = nullptr;
    f->name = name.release().ptr();
    f->qualname = Py_NewRef(info.qualname);
    f->module = Py_NewRef(info.module_name);
    f->doc = doc.release().ptr();
    f->defaults = defaults.release().ptr();
    f->kwdefaults = kwdefaults.release().ptr();
    f->annotations = annotations.release().ptr();
    f->code = code.release().ptr();
    f->signature = signature.release();
    f->body = body;
    f->captured = captured ? Py_NewRef(captured.ptr()) : nullptr;
    PyObject_GC_Track(f);
    return steal(reinterpret_cast<PyObject*>(f));
}

}  // namespace kestro
