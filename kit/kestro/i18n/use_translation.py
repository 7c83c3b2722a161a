from PySide6.QtCore import QObject, Signal

__all__ = ["i18n", "translate", "CATALOGUE"]

CATALOGUE = {
    "en": {},
    "fr": {
        "Hello": "Bonjour",
        "Loading": "Chargement",
        "Cancel": "Annuler",
        "Confirm": "Confirmer",
        "Close": "Fermer",
        "Name": "Nom",
        "Status": "Statut",
        "Online": "En ligne",
        "Offline": "Hors ligne",
        "Busy": "Occupé",
        "Away": "Absent",
        "Required": "Obligatoire",
    },
    "vi": {
        "Hello": "Xin chào",
        "Loading": "Đang tải",
        "Cancel": "Hủy",
        "Confirm": "Xác nhận",
        "Close": "Đóng",
        "Name": "Tên",
        "Status": "Trạng thái",
        "Online": "Trực tuyến",
        "Offline": "Ngoại tuyến",
        "Busy": "Bận",
        "Away": "Vắng mặt",
        "Required": "Bắt buộc",
    },
}


class _I18n(QObject):
    langChanged = Signal(str)

    def __init__(self, language="en"):
        super().__init__()
        self._language = language

    def language(self):
        return self._language

    def setLanguage(self, code):
        if code not in CATALOGUE:
            raise ValueError(f"unknown language {code!r}; known: {', '.join(CATALOGUE)}")
        if code != self._language:
            self._language = code
            self.langChanged.emit(code)


i18n = _I18n()


def translate(text):
    # A translatable text may be given as a callable that produces it.
    if callable(text):
        text = text()
    return CATALOGUE[i18n.language()].get(text, text)
