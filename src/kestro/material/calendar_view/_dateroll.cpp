// kestro.material.calendar_view._dateroll: the calendar's scroll item delegate for days.
#include "runtime/runtime.h"

using namespace kestro;

namespace {

// Returns a fixed margin of 3 for each day item. It overrides _itemMargin from ScrollItemDelegate,
// and everything else is inherited.
object item_margin(handle /*self*/) { return to_object(3); }

void body(Module& m) {
    m.from_import("._scroll_item_delegate", {"ScrollItemDelegate"});
    ClassBuilder cls(m, "DayScrollItemDelegate", {m.get("ScrollItemDelegate")}, "Day scroll item delegate");
    cls.method<&item_margin>("_itemMargin", {arg("self")});
    m.set("DayScrollItemDelegate", cls.create());
}

}  // namespace

KESTRO_MODULE(_dateroll, body)
