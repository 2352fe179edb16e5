# The application's top-level folders from the bottom up: a folder includes only the folders
# before it (and itself). resources/ holds leaf headers that any folder may include; toolkit/ is
# the other world and neither includes the other. The winelib build compiles the folders in this
# order and the layering check enforces it.
set(KESTRANE_APP_FOLDERS platform shapes annotation reports document ui view symbols app)
set(KESTRANE_LEAF_FOLDERS resources)
# The toolkit's own folders from the bottom up, with the same rule among them: the database draws
# through the graphics interface; the graphics system and the database presentation sit above both.
set(KESTRANE_TOOLKIT_INNER_FOLDERS runtime ge gi db gs present)
set(KESTRANE_TOOLKIT_FOLDERS toolkit ${KESTRANE_TOOLKIT_INNER_FOLDERS})
# The order in which the program links the toolkit's folders, and so builds their static objects
# at start-up (destroying them in the reverse order at exit): the database's singletons first,
# the presentation's, the geometry's, the graphics system's, the run-time's, and the graphics
# interface's last. Each folder holds its ordered statics in one source named *Statics.cpp.
set(KESTRANE_TOOLKIT_STATICS_ORDER db present ge gs runtime gi)
