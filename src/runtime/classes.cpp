#include "runtime/classes.h"

namespace kestro {

std::string mangle(const char* class_name, const char* name) {
    std::string n(name);
    if (n.size() < 3 || n.compare(0, 2, "__") != 0) return n;
    if (n.compare(n.size() - 2, 2, "__") == 0 || n.find('.') != std::string::npos) return n;
    const char* stripped = class_name;
    while (*stripped == '_') ++stripped;
    if (*stripped == '\0') return n;
    std::string mangled("_");
    mangled.append(stripped);
    mangled.append(n);
    return mangled;
}

object most_derived_metaclass(handle bases) {
    PyTypeObject* winner = &PyType_Type;
    const Py_ssize_t n = PyTuple_GET_SIZE(bases.ptr());
    for (Py_ssize_t i = 0; i < n; ++i) {
        PyTypeObject* candidate = Py_TYPE(PyTuple_GET_ITEM(bases.ptr(), i));
        if (PyType_IsSubtype(winner, candidate)) continue;
        if (PyType_IsSubtype(candidate, winner)) {
            winner = candidate;
            continue;
        }
        raise(PyExc_TypeError,
              "metaclass conflict: the metaclass of a derived class must be a (non-strict) subclass of the "
              "metaclasses of all its bases");
    }
    return borrow(reinterpret_cast<PyObject*>(winner));
}

ClassBuilder::ClassBuilder(const Module& module, const char* name, std::vector<object> bases, const char* doc)
    : module_(module), name_(name) {
    bases_ = steal(PyTuple_New(static_cast<Py_ssize_t>(bases.size())));
    for (std::size_t i = 0; i < bases.size(); ++i) PyTuple_SET_ITEM(bases_.ptr(), i, bases[i].release().ptr());
    metaclass_ = most_derived_metaclass(bases_);
    object class_name = to_object(name);
    if (has_attr(metaclass_, "__prepare__"_n)) {
        namespace_dict_ = call(kestro::attr(metaclass_, "__prepare__"_n), class_name, bases_);
    } else {
        namespace_dict_ = steal(PyDict_New());
    }
    module_name_ = module.name();
    // As a class statement does: __module__, __qualname__, then the docstring.
    add("__module__", module_name_);
    add("__qualname__", class_name);
    if (doc != nullptr) add("__doc__", to_object(doc));
}

FunctionInfo ClassBuilder::info(const char* name, const char* doc) {
    qualnames_.push_back(steal(PyUnicode_FromFormat("%s.%s", name_.c_str(), name)));
    return FunctionInfo{qualnames_.back().ptr(), module_name_.ptr(), doc};
}

void ClassBuilder::add(const char* name, handle value) {
    object key = to_object(mangle(name_.c_str(), name));
    if (PyObject_SetItem(namespace_dict_.ptr(), key.ptr(), value.ptr()) < 0) throw_error();
}

object ClassBuilder::lru_cache(handle function, long maxsize) {
    object functools = steal(PyImport_ImportModule("functools"));
    object decorator = call(kestro::attr(functools, "lru_cache"_n), kw("maxsize"_n, maxsize));
    return call(decorator, function);
}

object ClassBuilder::create() {
    return call(metaclass_, to_object(name_), bases_, namespace_dict_);
}

namespace {

// The type whose resolution order `super(cls, obj)` walks, or the host's
// TypeError when `obj` is neither an instance nor a subclass of `cls`. A class
// (inside a class method) starts at itself; an instance at its type, or at
// its `__class__` where a proxy reports a subclass of `cls` there.
object super_start_type(PyTypeObject* cls, PyObject* obj) {
    if (PyType_Check(obj) && PyType_IsSubtype(reinterpret_cast<PyTypeObject*>(obj), cls)) return borrow(obj);
    if (PyType_IsSubtype(Py_TYPE(obj), cls)) return borrow(reinterpret_cast<PyObject*>(Py_TYPE(obj)));
    {
        PyObject* reported = nullptr;
        if (PyObject_GetOptionalAttr(obj, "__class__"_n, &reported) < 0) throw_error();
        object reported_class = py::reinterpret_steal<object>(reported);  // may be null: no such attribute
        if (reported != nullptr && PyType_Check(reported) && reported != reinterpret_cast<PyObject*>(Py_TYPE(obj)) &&
            PyType_IsSubtype(reinterpret_cast<PyTypeObject*>(reported), cls))
            return reported_class;
    }
    const bool is_type = PyType_Check(obj);
    PyErr_Format(PyExc_TypeError,
                 "super(type, obj): obj (%s %.200s) is not an instance or subtype of type (%.200s).",
                 is_type ? "type" : "instance of",
                 is_type ? reinterpret_cast<PyTypeObject*>(obj)->tp_name : Py_TYPE(obj)->tp_name, cls->tp_name);
    throw_error();
}

}  // namespace

object super_attr(handle cls, handle self, PyObject* name) {
    object start_type = super_start_type(reinterpret_cast<PyTypeObject*>(cls.ptr()), self.ptr());
    PyTypeObject* start = reinterpret_cast<PyTypeObject*>(start_type.ptr());
    // Inside a class method `self` is the class itself, and what is found is bound to no instance.
    PyObject* bind_to = start_type.ptr() == self.ptr() ? nullptr : self.ptr();
    // Held for the walk: a lookup may run code that gives the type a new resolution order.
    object mro = borrow(start->tp_mro);
    const Py_ssize_t n = PyTuple_GET_SIZE(mro.ptr());
    Py_ssize_t i = 0;
    while (i < n && PyTuple_GET_ITEM(mro.ptr(), i) != cls.ptr()) ++i;
    for (++i; i < n; ++i) {
        object dict = steal(PyType_GetDict(reinterpret_cast<PyTypeObject*>(PyTuple_GET_ITEM(mro.ptr(), i))));
        PyObject* found = nullptr;
        if (PyDict_GetItemRef(dict.ptr(), name, &found) < 0) throw_error();
        if (found == nullptr) continue;
        object value = steal(found);
        descrgetfunc get = Py_TYPE(found)->tp_descr_get;
        if (get == nullptr) return value;
        return steal(get(found, bind_to, reinterpret_cast<PyObject*>(start)));
    }
    PyErr_Format(PyExc_AttributeError, "'super' object has no attribute '%U'", name);
    throw_error();
}

}  // namespace kestro
