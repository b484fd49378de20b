#pragma once

// Registers the built-in pictures (":/board.png", ":/toolbar/tb<id>.png" with their "@2x" twins,
// ":/icon128.png", ":/icons/sabrel-<size>.png",
// ":/icon128_32.png"). They live in a static library, so nothing links them in until this is called.
// Safe to call more than once.
void InitSabrelResources();
