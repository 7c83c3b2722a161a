/*
 * Checks calls against a declared parameter table and publishes the matching function metadata.
 * The constructor counts each kind of parameter, interns the keyword names and records defaults
 * per slot; `parse` then fills one slot per parameter from vectorcall-style arguments, using
 * `fail_count` and `check_type` for the error paths. Any reference `parse` creates goes into the
 * caller's `ParsedReferences`, so it lives until the call is over. `defaults`, `kwdefaults`,
 * `annotations` and `code` rebuild `__defaults__`, `__kwdefaults__`, `__annotations__` and a code
 * object from the same table.
 */
#include "runtime/signature.h"

#include <stdexcept>

namespace kestro {

// Returns the interned str for `text`, or raises through `throw_error` when it cannot be made.
PyObject* intern(const char* text) {
    PyObject* name = PyUnicode_InternFromString(text);
    if (name == nullptr) throw_error();
    return name;  // kept for the life of the process
}

Signature::Signature(const char* name, std::vector<Param> params, const char* return_annotation)
    : name_(name), params_(std::move(params)), return_annotation_(return_annotation) {
    // The limit is what `ParsedReferences` can hold, since each slot adds at most one kept
    // reference.
    if (params_.size() > max_slots) throw std::length_error("too many parameters");
    bool seen_default = false;
    for (std::size_t i = 0; i < params_.size(); ++i) {
        const Param& p = params_[i];
        switch (p.kind) {
            case ParamKind::Positional:
                ++positional_;
                // Only positional parameters before the first default count as required: for (a,
                // b=2, c), `required_` is 1 and `positional_` is 3.
                if (p.default_value) seen_default = true;
                else if (!seen_default) ++required_;
                break;
            case ParamKind::KeywordOnly: ++keyword_only_; break;
            case ParamKind::VarArgs: varargs_slot_ = static_cast<int>(i); break;
            case ParamKind::VarKeywords: varkw_slot_ = static_cast<int>(i); break;
        }
        const bool named = p.kind == ParamKind::Positional || p.kind == ParamKind::KeywordOnly;
        // Names are interned once here so that keyword lookup in `parse` can first compare
        // pointers.
        keyword_names_.push_back(named ? intern(p.name) : nullptr);
        defaults_.push_back(p.default_value ? p.default_value.ptr() : nullptr);
        // Any keyword-only, star or typed parameter turns off the short path in `parse`.
        if (p.kind != ParamKind::Positional || p.type != ParamType::Any) plain_ = false;
    }
}

// Sets a TypeError worded like the host's and always returns false, so callers can return its
// result. With positional 2, required 1 and 3 given, the message reads "takes at most 2 positional
// arguments (3 given)".
bool Signature::fail_count(std::size_t given) const {
    // "exactly" applies only when no positional parameter has a default and there is no *args.
    const bool exact = required_ == positional_ && varargs_slot_ < 0;
    const std::size_t expected = given < required_ ? required_ : positional_;
    const char* more_or_less = exact ? "exactly" : (given < required_ ? "at least" : "at most");
    // `%.1s` prints the first character of "s", or nothing for "".
    PyErr_Format(PyExc_TypeError, "%.200s() takes %.8s %zd positional argument%.1s (%zd given)", name_.c_str(),
                 more_or_less, static_cast<Py_ssize_t>(expected), expected == 1 ? "" : "s",
                 static_cast<Py_ssize_t>(given));
    return false;
}

// May replace `value` with a new object; the replacement is kept in `held`, so the slot stays
// valid for the call.
bool Signature::check_type(const Param& p, PyObject*& value, ParsedReferences& held) const {
    const char* expected = nullptr;
    switch (p.type) {
        case ParamType::Any: return true;
        case ParamType::Float:
            // An exact float passes unchanged. Anything else is converted through
            // `PyFloat_AsDouble`, and its error, if any, is reported as it is.
            if (PyFloat_CheckExact(value)) return true;
            {
                double v = PyFloat_AsDouble(value);
                if (v == -1.0 && PyErr_Occurred()) return false;
                PyObject* converted = PyFloat_FromDouble(v);
                if (!held.keep(converted)) return false;
                value = converted;
            }
            return true;
        case ParamType::Str:
            if (PyUnicode_CheckExact(value)) return true;
            expected = "str";
            break;
        case ParamType::Int:
            if (PyLong_CheckExact(value)) return true;
            expected = "int";
            break;
        case ParamType::List:
            if (PyList_CheckExact(value)) return true;
            expected = "list";
            break;
        case ParamType::Dict:
            if (PyDict_CheckExact(value)) return true;
            expected = "dict";
            break;
    }
    // None passes an exact-type check only when the parameter's default is None itself.
    if (value == Py_None && p.default_value && p.default_value.ptr() == Py_None) return true;
    PyErr_Format(PyExc_TypeError, "Argument '%.200s' has incorrect type (expected %.200s, got %.200s)", p.name,
                 expected, Py_TYPE(value)->tp_name);
    return false;
}

bool Signature::parse(PyObject* const* args, std::size_t nargs, PyObject* kwnames, PyObject** slots,
                      ParsedReferences& held) const {
    // Short path for positional-only, untyped tables called without keywords: slots past `nargs`
    // take the recorded defaults.
    if (plain_ && kwnames == nullptr) {
        if (nargs < required_ || nargs > positional_) return fail_count(nargs);
        for (std::size_t i = 0; i < nargs; ++i) slots[i] = args[i];
        for (std::size_t i = nargs; i < positional_; ++i) slots[i] = defaults_[i];
        return true;
    }
    const std::size_t slot_count = params_.size();
    // Null marks a slot not yet filled; the default pass and the missing-argument checks rely on
    // it.
    for (std::size_t i = 0; i < slot_count; ++i) slots[i] = nullptr;
    // Extra positional arguments are an error only without *args; with *args they go into its
    // tuple.
    if (nargs > positional_ && varargs_slot_ < 0) return fail_count(nargs);

    const std::size_t taken = nargs < positional_ ? nargs : positional_;
    for (std::size_t i = 0; i < taken; ++i) slots[i] = args[i];
    if (varargs_slot_ >= 0) {
        const std::size_t extra = nargs - taken;
        // The *args tuple is always made when *args is declared, empty when no extra arguments
        // came.
        PyObject* rest = PyTuple_New(static_cast<Py_ssize_t>(extra));
        if (!held.keep(rest)) return false;
        for (std::size_t i = 0; i < extra; ++i) PyTuple_SET_ITEM(rest, i, Py_NewRef(args[taken + i]));
        slots[varargs_slot_] = rest;
    }

    const Py_ssize_t keyword_count = kwnames ? PyTuple_GET_SIZE(kwnames) : 0;
    PyObject* const* keyword_values = args + nargs;
    // Tries pointer identity first, which is enough for interned names, and then falls back to
    // comparing the text. Returns the slot index, or -1 when no named parameter matches.
    auto find_keyword = [&](PyObject* key) -> int {
        for (std::size_t s = 0; s < slot_count; ++s)
            if (keyword_names_[s] == key) return static_cast<int>(s);
        for (std::size_t s = 0; s < slot_count; ++s) {
            if (keyword_names_[s] == nullptr || !PyUnicode_Check(key)) continue;
            if (PyUnicode_Compare(keyword_names_[s], key) == 0) return static_cast<int>(s);
        }
        return -1;
    };

    // Required positional parameters not given by position may come as keywords.
    for (std::size_t i = taken; i < required_; ++i) {
        for (Py_ssize_t k = 0; k < keyword_count; ++k) {
            PyObject* key = PyTuple_GET_ITEM(kwnames, k);
            if (PyUnicode_Check(key) && find_keyword(key) == static_cast<int>(i)) {
                slots[i] = keyword_values[k];
                break;
            }
        }
        // For example, f(a, b) called as f(1) reports "exactly 2 positional arguments (1 given)".
        if (slots[i] == nullptr) return fail_count(i);
    }

    if (varkw_slot_ >= 0) {
        PyObject* keywords = PyDict_New();
        if (!held.keep(keywords)) return false;
        slots[varkw_slot_] = keywords;
    }
    for (Py_ssize_t k = 0; k < keyword_count; ++k) {
        PyObject* key = PyTuple_GET_ITEM(kwnames, k);
        if (!PyUnicode_Check(key)) {
            PyErr_Format(PyExc_TypeError, "%.200s() keywords must be strings", name_.c_str());
            return false;
        }
        const int s = find_keyword(key);
        if (s >= 0) {
            // A keyword may name a positional slot only if no positional argument filled it. Slots
            // filled by the loop above hold the same value again, so they are not reported as
            // duplicates.
            if (params_[s].kind == ParamKind::Positional && static_cast<std::size_t>(s) < nargs) {
                PyErr_Format(PyExc_TypeError, "%s() got multiple values for keyword argument '%U'", name_.c_str(),
                             key);
                return false;
            }
            slots[s] = keyword_values[k];
        } else if (varkw_slot_ >= 0) {
            // Keywords matching no parameter go into **kwargs when it exists.
            if (PyDict_SetItem(slots[varkw_slot_], key, keyword_values[k]) < 0) return false;
        } else {
            PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%U'", name_.c_str(), key);
            return false;
        }
    }

    // Remaining empty slots take their default. A positional without a default can stay null only
    // if it follows a default, because the required ones were checked above.
    for (std::size_t i = 0; i < slot_count; ++i) {
        if (slots[i] != nullptr) continue;
        const Param& p = params_[i];
        if (p.default_value) {
            slots[i] = p.default_value.ptr();
        } else if (p.kind == ParamKind::KeywordOnly) {
            PyErr_Format(PyExc_TypeError, "%s() needs keyword-only argument %U", name_.c_str(), keyword_names_[i]);
            return false;
        }
    }

    // Real numbers are converted while the arguments are unpacked, before any
    // exact-type test, as Cython-built functions do.
    for (ParamType pass : {ParamType::Float, ParamType::Any}) {
        for (std::size_t i = 0; i < slot_count; ++i) {
            const Param& p = params_[i];
            // The first pass checks only Float parameters and the second only the other typed
            // ones, so any float conversion error comes before an exact-type error.
            if (p.type == ParamType::Any || (p.type == ParamType::Float) != (pass == ParamType::Float)) continue;
            if (!check_type(p, slots[i], held)) return false;
        }
    }
    return true;
}

// Positional defaults in declaration order, or None when there are none, as the host's
// `__defaults__` expects.
object Signature::defaults() const {
    std::vector<PyObject*> values;
    for (const Param& p : params_)
        if (p.kind == ParamKind::Positional && p.default_value) values.push_back(p.default_value.ptr());
    if (values.empty()) return none();
    object tuple = steal(PyTuple_New(static_cast<Py_ssize_t>(values.size())));
    for (std::size_t i = 0; i < values.size(); ++i) PyTuple_SET_ITEM(tuple.ptr(), i, Py_NewRef(values[i]));
    return tuple;
}

object Signature::kwdefaults() const {
    object dict;
    for (std::size_t i = 0; i < params_.size(); ++i) {
        const Param& p = params_[i];
        if (p.kind != ParamKind::KeywordOnly || !p.default_value) continue;
        // The dict is made only at the first keyword-only default, so the result is None when
        // there are none.
        if (!dict) dict = steal(PyDict_New());
        if (PyDict_SetItem(dict.ptr(), keyword_names_[i], p.default_value.ptr()) < 0) throw_error();
    }
    return dict ? dict : none();
}

// Always returns a dict, which is empty when nothing is annotated; the return annotation is stored
// under "return".
object Signature::annotations() const {
    object dict = steal(PyDict_New());
    for (const Param& p : params_) {
        if (p.annotation == nullptr) continue;
        if (PyDict_SetItem(dict.ptr(), intern(p.name), to_object(p.annotation).ptr()) < 0) throw_error();
    }
    if (return_annotation_ != nullptr)
        if (PyDict_SetItem(dict.ptr(), "return"_n, to_object(return_annotation_).ptr()) < 0) throw_error();
    return dict;
}

object Signature::code(PyObject* qualname, PyObject* filename) const {
    // The host orders a code object's argument names: positional, keyword-only, *args, **kwargs.
    std::vector<const char*> names;
    for (ParamKind kind : {ParamKind::Positional, ParamKind::KeywordOnly, ParamKind::VarArgs, ParamKind::VarKeywords})
        for (const Param& p : params_)
            if (p.kind == kind) names.push_back(p.name);
    object varnames = steal(PyTuple_New(static_cast<Py_ssize_t>(names.size())));
    for (std::size_t i = 0; i < names.size(); ++i) PyTuple_SET_ITEM(varnames.ptr(), i, Py_NewRef(intern(names[i])));

    // The flags mark a function body's code; *args and **kwargs are added only when declared.
    int flags = CO_OPTIMIZED | CO_NEWLOCALS;
    if (varargs_slot_ >= 0) flags |= CO_VARARGS;
    if (varkw_slot_ >= 0) flags |= CO_VARKEYWORDS;

    // The module's name stands for the file name; Python code may have renamed the module to anything.
    const char* file = PyUnicode_Check(filename) ? PyUnicode_AsUTF8(filename) : "?";
    if (file == nullptr) throw_error();
    PyCodeObject* empty = PyCode_NewEmpty(file, name_.c_str(), 1);
    if (empty == nullptr) throw_error();
    object base = steal(reinterpret_cast<PyObject*>(empty));
    return call(attr(base, "replace"_n), kw("co_argcount"_n, static_cast<long long>(positional_)),
                kw("co_posonlyargcount"_n, 0), kw("co_kwonlyargcount"_n, static_cast<long long>(keyword_only_)),
                kw("co_nlocals"_n, static_cast<long long>(names.size())), kw("co_flags"_n, flags),
                kw("co_varnames"_n, varnames), kw("co_qualname"_n, borrow(qualname)));
}

}  // namespace kestro
