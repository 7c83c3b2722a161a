// kestro.material.button.pressdemo: a demonstration button component.
#include "runtime/runtime.h"

using namespace kestro;

namespace {

// Stores the label and the style dict. A false sx, such as None or {}, is replaced by a new empty
// dict, so instances given no sx do not share a dict.
void init(handle self, handle text, handle sx) {
    set_attr(self, "text"_n, text);
    set_attr(self, "sx"_n, truthy(sx) ? borrow(sx.ptr()) : steal(PyDict_New()));
}

// Each call builds a new QPushButton with the stored text and the given parent, at least 32 high,
// with a fixed blue stylesheet and a darker hover colour. The button is returned and not kept on
// self.
object render_ui(handle self, handle /*ctx*/, handle parent) {
    object btn = call(global("QPushButton"_n), attr(self, "text"_n), parent);
    call_method(btn, "setMinimumHeight"_n, 32);
    call_method(btn, "setStyleSheet"_n,
                "\n            QPushButton {\n                background-color: #1976d2;\n                color: white;\n"
                "                border-radius: 4px;\n                padding: 4px 10px;\n            }\n"
                "            QPushButton:hover {\n                background-color: #1565c0;\n            }\n        "_n);
    return btn;
}

void body(Module& m) {
    m.from_import("typing", {"Optional", "Dict"});
    m.from_import("PySide6.QtWidgets", {"QPushButton", "QWidget"});
    m.from_import("kestro.material.component", {"Component", "RenderContext"});

    // TestButton subclasses only Component, so the visible widget is the button renderUi returns,
    // not the instance itself.
    ClassBuilder cls(m, "TestButton", {m.get("Component")});
    cls.method<&init>("__init__", {arg("self"), arg("text", to_object("")).typed(ParamType::Str).annotated("str"),
                                   arg("sx", none()).typed(ParamType::Dict).annotated("Optional[Dict]")});
    cls.method<&render_ui>("renderUi",
                           {arg("self"), arg("ctx").annotated("RenderContext"),
                            arg("parent", none()).annotated("Optional[QWidget]")},
                           "QWidget");
    m.set("TestButton", cls.create());
}

}  // namespace

KESTRO_MODULE(pressdemo, body)
