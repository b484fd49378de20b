#pragma once

// Registers the built-in pictures (":/board.png", ":/toolbar/tb<id>.png", ":/icon128.png",
// ":/icon128_32.png"). They live in a static library, so nothing links them in until this is called.
// Safe to call more than once.
void InitSabrelResources();
