// kestro.material.data_grid.components.snapdemo: a widget's snapshot painted
// as the fill of a rounded shape.
#include "runtime/runtime.h"

using namespace kestro;

namespace {

ClassRef ExampleWidget;
ClassRef PixmapWidget;

object qt(PyObject* name) { return attr(global("Qt"_n), name); }

// Renders the widget offscreen into a new pixmap of the widget's current size; the widget does not
// have to be shown first.
object widget_to_pixmap(handle widget) {
    object pixmap = call(global("QPixmap"_n), call_method(widget, "size"_n));
    call_method(widget, "render"_n, pixmap);
    return pixmap;
}

// One red push button sits in a vertical layout, and the widget is pinned at 200 by 40, so every
// snapshot taken of it by widget_to_pixmap is also 200 by 40.
void example_init(handle self) {
    super_call(ExampleWidget, self, "__init__"_n);
    object layout = call(global("QVBoxLayout"_n), self);
    object button = call(global("QPushButton"_n), "Hello, QLabel in QWidget!"_n);
    call_method(button, "setStyleSheet"_n, "background: red;"_n);
    call_method(layout, "addWidget"_n, button);
    call_method(self, "setFixedSize"_n, call(global("QSize"_n), 200, 40));
}

void pixmap_init(handle self) {
    super_call(PixmapWidget, self, "__init__"_n);
    call_method(self, "setFixedSize"_n, call(global("QSize"_n), 200, 40));
}

// Each paint builds a fresh ExampleWidget through the module global, takes its snapshot and scales
// it to this widget's size. It then fills a rounded rectangle with the snapshot as brush texture
// and no outline. Both widgets are fixed at 200 by 40, so scaling by expanding leaves the snapshot
// at its own size.
void paint_event(handle self, handle event) {
    {
        object pixmap = call(global("widget_to_pixmap"_n), call(global("ExampleWidget"_n)));
        object scaled_pixmap =
            call_method(pixmap, "scaled"_n, call_method(self, "size"_n),
                        attr(attr(global("Qt"_n), "AspectRatioMode"_n), "KeepAspectRatioByExpanding"_n),
                        attr(attr(global("Qt"_n), "TransformationMode"_n), "SmoothTransformation"_n));
        object QPainter = global("QPainter"_n);
        object painter = call(QPainter, self);
        call_method(painter, "setRenderHint"_n, attr(QPainter, "Antialiasing"_n));
        object brush = call(global("QBrush"_n));
        call_method(brush, "setTexture"_n, scaled_pixmap);
        call_method(painter, "setPen"_n, qt("NoPen"_n));
        call_method(painter, "setBrush"_n, brush);
        // Qt limits each radius to half the rectangle's side, so on the 200 by 40 rect these
        // become 100 and 20 and the filled shape is an ellipse.
        call_method(painter, "drawRoundedRect"_n, call_method(self, "rect"_n), 200, 40);
        // The base class paints only after the texture has been drawn.
        super_call(PixmapWidget, self, "paintEvent"_n, event);
    }
}

// Run as the host's main program: show the demonstration in an application of its own.
void run_demonstration(Module& m) {
    // The application object has to exist before the first widget is built, which is why it is
    // made first, with an empty argument list. exec then runs the event loop and blocks until the
    // application quits.
    m.set("app", call(m.get("QApplication"), steal(PyList_New(0))));
    m.set("widget", call(m.get("PixmapWidget")));
    call_method(m.get("widget"), "show"_n);
    call_method(m.get("app"), "exec"_n);
}

void body(Module& m) {
    m.from_import("PySide6.QtWidgets", {"QApplication", "QWidget", "QLabel", "QVBoxLayout", "QPushButton"});
    m.from_import("PySide6.QtGui", {"QPixmap", "QPainter", "QPen", "QBrush"});
    m.from_import("PySide6.QtCore", {"Qt", "QSize"});

    m.function<&widget_to_pixmap>("widget_to_pixmap", {arg("widget")});

    ClassBuilder example(m, "ExampleWidget", {m.get("QWidget")});
    example.method<&example_init>("__init__", {arg("self")});
    ExampleWidget.set(example.create());
    m.set("ExampleWidget", ExampleWidget);

    ClassBuilder pixmap(m, "PixmapWidget", {m.get("QWidget")});
    pixmap.method<&pixmap_init>("__init__", {arg("self")});
    pixmap.method<&paint_event>("paintEvent", {arg("self"), arg("event")});
    PixmapWidget.set(pixmap.create());
    m.set("PixmapWidget", PixmapWidget);

    // Only when the module runs as the main program; a plain import just defines the two classes
    // and widget_to_pixmap.
    if (equals(m.name(), "__main__"_n)) run_demonstration(m);
}

}  // namespace

KESTRO_MODULE(snapdemo, body)
