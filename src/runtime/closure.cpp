/*
 * Defines a hidden Python type for compiled closures, whose objects pair a captured tuple with a
 * native body. make_closure builds one object carrying four things: a prototype function that is
 * never called and serves only as the metadata source, the captured tuple, a Signature that the
 * object owns, and the trampoline body. A call goes through closure_vectorcall, which places the
 * captures in the leading slots, parses the call's arguments into the slots after them, then runs
 * the body. Attribute reads that the type itself cannot answer go to the prototype. Binding
 * through an instance yields a bound method, as with a plain function.
 */
#include "runtime/closure.h"

#include <memory>

namespace kestro {

namespace {

// The vectorcall and weakrefs fields are exposed through the offset members below, so CPython
// finds the call entry and the weak-reference list at these offsets.
struct ClosureObject {
    PyObject_HEAD
    vectorcallfunc vectorcall;
    PyObject* weakrefs;
    PyObject* prototype;  // compiled function with the same parameters: the metadata
    PyObject* captured;   // tuple
    // Owned by this object and deleted in closure_dealloc; the prototype holds a separate
    // Signature.
    const Signature* signature;
    Trampoline body;
};

ClosureObject* as_closure(PyObject* o) { return reinterpret_cast<ClosureObject*>(o); }

// `held` outlives the body call, so any objects that parse creates stay alive while the body reads
// them from `slots`.
PyObject* closure_vectorcall(PyObject* self, PyObject* const* args, size_t nargsf, PyObject* kwnames) {
    ClosureObject* c = as_closure(self);
    const Py_ssize_t captured = PyTuple_GET_SIZE(c->captured);
    PyObject* slots[2 * Signature::max_slots];
    object held[Signature::max_slots];
    for (Py_ssize_t i = 0; i < captured; ++i) slots[i] = PyTuple_GET_ITEM(c->captured, i);
    try {
        // A false return means parse has already set a Python error; C++ exceptions are turned
        // into Python errors instead of escaping into the interpreter.
        if (!c->signature->parse(args, PyVectorcall_NARGS(nargsf), kwnames, slots + captured, held)) return nullptr;
    } catch (...) {
        set_error_from_current_exception();
        return nullptr;
    }
    return c->body(slots);
}

// Metadata reads go to the prototype: __name__, __qualname__, __code__, ...
PyObject* closure_getattro(PyObject* self, PyObject* name) {
    PyObject* found = PyObject_GenericGetAttr(self, name);
    // The type's own members win, such as `__doc__` and the offset members; only an AttributeError
    // falls through to the prototype, and other errors propagate.
    if (found != nullptr || !PyErr_ExceptionMatches(PyExc_AttributeError)) return found;
    PyErr_Clear();
    return PyObject_GetAttr(as_closure(self)->prototype, name);
}

PyObject* closure_doc(PyObject* self, void*) { return PyObject_GetAttrString(as_closure(self)->prototype, "__doc__"); }

PyObject* closure_descr_get(PyObject* self, PyObject* obj, PyObject*) {
    // Access through the class, where obj is null or None, gives the closure itself; access
    // through an instance gives a bound method.
    if (obj == nullptr || obj == Py_None) return Py_NewRef(self);
    return PyMethod_New(self, obj);
}

PyObject* closure_repr(PyObject* self) {
    PyObject* qualname = PyObject_GetAttrString(as_closure(self)->prototype, "__qualname__");
    if (qualname == nullptr) return nullptr;
    PyObject* text = PyUnicode_FromFormat("<compiled function %U at %p>", qualname, self);
    Py_DECREF(qualname);
    return text;
}

int closure_traverse(PyObject* self, visitproc visit, void* arg) {
    // Instances of a heap type own a reference to their type, so the type is visited too.
    Py_VISIT(Py_TYPE(self));
    Py_VISIT(as_closure(self)->prototype);
    Py_VISIT(as_closure(self)->captured);
    return 0;
}

int closure_clear(PyObject* self) {
    Py_CLEAR(as_closure(self)->prototype);
    Py_CLEAR(as_closure(self)->captured);
    return 0;
}

void closure_dealloc(PyObject* self) {
    ClosureObject* c = as_closure(self);
    PyTypeObject* type = Py_TYPE(self);
    // The object is untracked before its fields are cleared, so the collector never sees it half
    // torn down; the type is released last because the instance held it.
    PyObject_GC_UnTrack(self);
    if (c->weakrefs) PyObject_ClearWeakRefs(self);
    closure_clear(self);
    delete c->signature;
    type->tp_free(self);
    Py_DECREF(type);
}

PyMemberDef closure_members[] = {
    {"__vectorcalloffset__", Py_T_PYSSIZET, offsetof(ClosureObject, vectorcall), Py_READONLY, nullptr},
    {"__weaklistoffset__", Py_T_PYSSIZET, offsetof(ClosureObject, weakrefs), Py_READONLY, nullptr},
    {nullptr, 0, 0, 0, nullptr},
};

PyGetSetDef closure_getset[] = {
    {"__doc__", closure_doc, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyTypeObject* closure_type() {
    // The lambda runs once. If PyType_FromSpec fails, the static stays null and every later call
    // throws, with no retry.
    static PyTypeObject* type = [] {
        PyType_Slot slots[] = {
            {Py_tp_call, reinterpret_cast<void*>(&PyVectorcall_Call)},
            {Py_tp_getattro, reinterpret_cast<void*>(&closure_getattro)},
            {Py_tp_descr_get, reinterpret_cast<void*>(&closure_descr_get)},
            {Py_tp_repr, reinterpret_cast<void*>(&closure_repr)},
            {Py_tp_traverse, reinterpret_cast<void*>(&closure_traverse)},
            {Py_tp_clear, reinterpret_cast<void*>(&closure_clear)},
            {Py_tp_dealloc, reinterpret_cast<void*>(&closure_dealloc)},
            {Py_tp_members, closure_members},
            {Py_tp_getset, closure_getset},
            {0, nullptr},
        };
        PyType_Spec spec = {
            "kestro.compiled_closure",
            sizeof(ClosureObject),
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

// Stands in as the prototype's body, since the prototype is used only for its metadata.
PyObject* never_called(PyObject* const*) {
    PyErr_SetString(PyExc_SystemError, "closure prototype called");
    return nullptr;
}

}  // namespace

object make_closure(const char* name, std::vector<Param> params, Trampoline body, const FunctionInfo& info,
                    object captured) {
    // The fixed slots array in closure_vectorcall holds 2 * max_slots entries, so parameters plus
    // captures must fit within it.
    if (params.size() + static_cast<std::size_t>(PyTuple_GET_SIZE(captured.ptr())) > 2 * Signature::max_slots)
        raise(PyExc_SystemError, "too many closure slots");
    PyTypeObject* type = closure_type();
    // This copy of params is taken before the next line moves params into the prototype's own
    // Signature.
    auto signature = std::make_unique<Signature>(name, params);
    object prototype = make_function(std::make_unique<Signature>(name, std::move(params)), &never_called, info);

    // Every field is set before PyObject_GC_Track, so traversal never reads uninitialized
    // pointers.
    ClosureObject* c = PyObject_GC_New(ClosureObject, type);
    if (c == nullptr) throw_error();
    c->vectorcall = &closure_vectorcall;
    c->weakrefs = nullptr;
    c->prototype = prototype.release().ptr();
    c->captured = captured.release().ptr();
    c->signature = signature.release();
    c->body = body;
    PyObject_GC_Track(c);
    return steal(reinterpret_cast<PyObject*>(c));
}

}  // namespace kestro
