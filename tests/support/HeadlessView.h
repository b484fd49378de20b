#pragma once
// The application and a settings document under the offscreen platform, made once, for programs
// that have no test main of their own (fuzz targets, benchmarks). The document has no password
// store.
#include <QApplication>

#include "app/SabrelView.h"
#include "settings/SabrelDoc.h"

inline CSabrelDoc &HeadlessDoc() {
    static int argc = 1;
    static char arg0[] = "sabrel-headless";
    static char *argv[] = {arg0, nullptr};
    static QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    (void)app;
    static CSabrelDoc *doc = new CSabrelDoc(nullptr);
    return *doc;
}

// A created view on that document, made once.
inline CSabrelView &HeadlessView() {
    static CSabrelView *view = [] {
        auto *v = new CSabrelView(&HeadlessDoc());
        v->OnCreate();
        v->resize(1200, 800);
        return v;
    }();
    return *view;
}
