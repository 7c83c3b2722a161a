from kestro.utils.translator import getTranslatedText


class PyWidgetBase:
    # No __init__ on purpose: the Qt base initialiser would call it cooperatively.

    def _getTranslatedText(self, text):
        return getTranslatedText(text)

    def _on_destroyed(self, *args):
        pass

    def _installTooltipFilter(self):
        self._tooltipFilterInstalled = True
