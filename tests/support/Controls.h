#pragma once
#include <QWidget>

// Finds the control that carries the given id (dynamic property "ctrlId") under root.
template <typename T = QWidget> T *FindControl(QWidget *root, int id) {
    for (T *w : root->findChildren<T *>()) {
        if (w->property("ctrlId").toInt() == id)
            return w;
    }
    return nullptr;
}
