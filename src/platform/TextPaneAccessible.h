#pragma once

// Makes every text pane readable by screen readers: it presents itself as a read-only multi-line
// text, with its text, caret and selection. Safe to call any number of times.
void InstallTextPaneAccessibility();
