// kestro.material.hook_form.boundpick: a select bound by name to a field of the surrounding form.
#include "runtime/runtime.h"

using namespace kestro;

namespace {

ClassRef HFSelect;

// form_context and name are bound when render builds this handler. Each change writes the widget's
// current value back into the form under that field name.
object on_change(handle form_context, handle name, handle widget) {
    return call_method(form_context, "setValue"_n, name, attr(widget, "value"_n));
}

// The Controller calls this with its field. It builds Select's keywords from the field's value,
// error and helperText, together with the captured label and placeholder and the change handler.
// The caller's extra keywords are added last.
object render(handle label, handle placeholder, handle select_kwargs, handle form_context, handle name,
              handle field) {
    object kwargs = steal(PyDict_New());
    auto put = [&](PyObject* key, handle value) {
        if (PyDict_SetItem(kwargs.ptr(), key, value.ptr()) < 0) throw_error();
    };
    put("label"_n, label);
    put("value"_n, attr(field, "value"_n));
    put("onChange"_n, closure<&on_change>("onChange", "HFSelect.__init__.<locals>.render.<locals>.onChange",
                                          {arg("widget")}, form_context, name));
    put("placeholder"_n, placeholder);
    put("error"_n, attr(field, "error"_n));
    put("helperText"_n, attr(field, "helperText"_n));
    Py_ssize_t pos = 0;
    PyObject *key, *value;
    // An extra keyword that repeats one of the six already set is refused with the TypeError
    // Python gives for a repeated keyword. For example, passing value=1 to HFSelect raises instead
    // of overriding the field's value.
    while (PyDict_Next(select_kwargs.ptr(), &pos, &key, &value)) {
        const int present = PyDict_Contains(kwargs.ptr(), key);
        if (present < 0) throw_error();
        if (present) {
            PyErr_Format(PyExc_TypeError, "%s() got multiple values for keyword argument '%U'", "function", key);
            throw_error();
        }
        put(key, value);
    }
    return call_keywords(global("Select"_n), kwargs);
}

// The form context is read once, at construction; parent is ignored. label, placeholder, the extra
// keywords, the context and the name are all captured by the render closure the Controller will
// call.
void init(handle self, handle /*parent*/, handle name, handle label, handle placeholder, handle select_kwargs) {
    object form_context = call(global("useFormContext"_n));
    object control = attr(form_context, "control"_n);
    object render_callable = closure<&render>("render", "HFSelect.__init__.<locals>.render", {arg("field")}, label,
                                              placeholder, select_kwargs, form_context, name);
    // The controller is kept on self and then passed as the only child to Section's initializer.
    set_attr(self, "controller"_n, call(global("Controller"_n), kw("name"_n, name), kw("control"_n, control),
                                        kw("render"_n, render_callable)));
    object children = list_of(attr(self, "controller"_n));
    super_call(HFSelect, self, "__init__"_n, kw("children"_n, children));
}

void body(Module& m) {
    m.from_import("typing", {"Optional", "Union", "Any", "Callable", "List", "Dict"});
    m.from_import("PySide6.QtWidgets", {"QWidget"});
    m.from_import("PySide6.QtCore", {"Signal"});
    m.from_import("kestro.hooks", {"State", "useState", "useMemo"});
    m.from_import("kestro.material.section", {"Section"});
    m.from_import("kestro.material.select", {"Select"});
    m.from_import("kestro.form", {"useFormContext", "Controller"});

    ClassBuilder cls(m, "HFSelect", {m.get("Section")},
                     "\n    A select bound by name to one field of the surrounding form: it shows the field's value,\n"
                     "    error and helper text, and writes the value chosen back with the form's setValue.\n    ");
    cls.method<&init>("__init__",
                      {arg("self"), arg("parent", none()).annotated("Optional[QWidget]"),
                       keyword_only("name").typed(ParamType::Str).annotated("str"),
                       keyword_only("label", none()).annotated("Optional[Union[str, State]]"),
                       keyword_only("placeholder", none()).annotated("Optional[Union[str, State]]"),
                       star_kwargs("select_kwargs").annotated("Any")},
                      "None");
    HFSelect.set(cls.create());
    m.set("HFSelect", HFSelect);
}

}  // namespace

KESTRO_MODULE(boundpick, body)
