# The desktop's fonts, which the browser page carries in its fonts/ folder
# from Debian's fonts-wine and fonts-dancingscript. The Debian package links
# them to the installed fonts instead of a second copy.
set(TT_FONT_FILES
  /usr/share/wine/fonts/tahoma.ttf
  /usr/share/wine/fonts/tahomabd.ttf
  /usr/share/fonts/opentype/dancingscript/DancingScript-Bold.otf)
