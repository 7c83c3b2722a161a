from PySide6.QtGui import QCursor, QGuiApplication

__all__ = ["getCurrentScreenGeometry"]


def getCurrentScreenGeometry():
    """The available rectangle of the screen under the mouse cursor (else the primary screen)."""
    screen = QGuiApplication.screenAt(QCursor.pos()) or QGuiApplication.primaryScreen()
    return screen.availableGeometry()
