class Component:
    # No __init__ on purpose: the Qt base initialiser would call it cooperatively.

    def renderUi(self, ctx=None, parent=None):
        raise NotImplementedError(f"{type(self).__name__} does not implement renderUi")


class RenderContext:
    pass
