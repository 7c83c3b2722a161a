// kestro.material.dialog_content._serializer: the dialog-content component's
// validated property holder.
#include "runtime/runtime.h"

using namespace kestro;

namespace {

// The extra keyword arguments are accepted and dropped. Defaults come from the signature built in
// body: dividers is False and every other property is None.
void init(handle self, handle children, handle classes, handle dividers, handle sx, handle text, handle ref,
          handle /*kwargs*/) {
    // Each store goes through the class's ValidatedAttr of that name.
    set_attr(self, "_children"_n, children);
    set_attr(self, "_classes"_n, classes);
    set_attr(self, "_dividers"_n, dividers);
    set_attr(self, "_sx"_n, sx);
    set_attr(self, "_text"_n, text);
    set_attr(self, "_ref"_n, ref);
}

// A property may hold either a plain value or a State. For a State the State's value is returned,
// so callers always get the current value without checking which kind was passed.
object current_value(handle self, PyObject* name) {
    object value = attr(self, name);
    if (is_instance(value, global("State"_n))) return attr(attr(self, name), "value"_n);
    return value;
}

// There is one getter per validated property, each giving the unwrapped value through
// current_value.
object get_children(handle self) { return current_value(self, "_children"_n); }
object get_classes(handle self) { return current_value(self, "_classes"_n); }
object get_dividers(handle self) { return current_value(self, "_dividers"_n); }
object get_sx(handle self) { return current_value(self, "_sx"_n); }
object get_text(handle self) { return current_value(self, "_text"_n); }
object get_ref(handle self) { return current_value(self, "_ref"_n); }

void body(Module& m) {
    m.from_import("typing", {"Dict", {"List", "TList"}, "Callable", "Optional", "Union"});
    m.from_import("PySide6.QtWidgets", {"QWidget"});
    m.from_import("kestro.hooks", {"State"});
    m.from_import("kestro.material.utils.validated_attr", {"ValidatedAttr"});
    // type(None) is stored under a name so that the validated helper below can look it up with
    // m.get like the typing names, which lets the union accept None.
    m.set("NoneType", borrow(reinterpret_cast<PyObject*>(Py_TYPE(Py_None))));

    // The class has no bases of its own; components such as FormHelperText and Option list it
    // among their bases and call its __init__ directly.
    ClassBuilder serializer(m, "Serializer", {}, "\n    Serializer for DialogContent.\n    ");
    object file_path = to_object("kestro.material.dialogContent");
    serializer.attr("_FILE_PATH", file_path);

    // Adds a ValidatedAttr class attribute named `attribute`, whose accepted types are the Union
    // of the listed module globals. For example {"State", "bool"} gives Union[State, bool]. The
    // attribute's param_name and the shared file path go to ValidatedAttr as well. It runs once
    // per property, at module load.
    auto validated = [&](const char* attribute, const char* param_name, std::vector<const char*> members) {
        object types = steal(PyTuple_New(static_cast<Py_ssize_t>(members.size())));
        for (std::size_t i = 0; i < members.size(); ++i)
            PyTuple_SET_ITEM(types.ptr(), i, m.get(members[i]).release().ptr());
        object signatures = item(m.get("Union"), types);
        serializer.attr(attribute, call(m.get("ValidatedAttr"), kw("param_name"_n, param_name),
                                        kw("file_path"_n, file_path), kw("supported_signatures"_n, signatures)));
    };
    validated("_children", "children", {"State", "QWidget", "TList", "NoneType"});
    validated("_classes", "classes", {"State", "Dict", "NoneType"});
    // dividers is the only property without NoneType, matching its default of False instead of
    // None.
    validated("_dividers", "dividers", {"State", "bool"});
    validated("_sx", "sx", {"State", "Dict", "Callable", "str", "NoneType"});
    validated("_text", "text", {"State", "str", "Callable", "NoneType"});
    validated("_ref", "ref", {"State", "object", "NoneType"});

    // The annotations restate the accepted types for readers; the checks themselves are done by
    // the ValidatedAttr attributes when init stores each value.
    serializer.method<&init>("__init__", {
        arg("self"),
        arg("children", none()).annotated("Optional[Union[State, QWidget, TList]]"),
        arg("classes", none()).annotated("Optional[Union[State, Dict]]"),
        arg("dividers", to_object(false)).annotated("Union[State, bool]"),
        arg("sx", none()).annotated("Optional[Union[State, Dict, Callable, str]]"),
        arg("text", none()).annotated("Optional[Union[State, str, Callable]]"),
        arg("ref", none()).annotated("Optional[Union[State, object]]"),
        star_kwargs("kwargs"),
    });
    serializer.method<&get_children>("_get_children", {arg("self")});
    serializer.method<&get_classes>("_get_classes", {arg("self")});
    serializer.method<&get_dividers>("_get_dividers", {arg("self")});
    serializer.method<&get_sx>("_get_sx", {arg("self")});
    serializer.method<&get_text>("_get_text", {arg("self")});
    serializer.method<&get_ref>("_get_ref", {arg("self")});
    m.set("Serializer", serializer.create());
}

}  // namespace

KESTRO_MODULE(_serializer, body)
