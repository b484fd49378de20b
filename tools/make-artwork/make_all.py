"""Regenerates every picture and sound in src/resources/. The output is deterministic, and the
generated files are kept in the repository, so the build never runs these scripts."""

import make_board
import make_icon
import make_sounds
import make_toolbar

if __name__ == "__main__":
    import sys

    sys.argv = sys.argv[:1]  # no previews
    for module in (make_board, make_toolbar, make_icon, make_sounds):
        module.main()
