"""The generator of the game's front pages: the main menu, the level page and the layout in which
the second car page and the level page share one scene."""
