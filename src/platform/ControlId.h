#pragma once
#include <QWidget>

// Every control carries its numeric id, so handlers and tests can find it by the id.
inline void SetCtrlId(QWidget *w, int id) {
    w->setProperty("ctrlId", id);
    w->setObjectName(QStringLiteral("ctl%1").arg(id));
}

inline int GetCtrlId(const QWidget *w) {
    return w->property("ctrlId").toInt();
}
