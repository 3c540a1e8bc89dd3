# The two-channel edition: its keys and report, its frames and its data file.
murk_test(channel_keyboard_test
  SOURCES twochannel/channel_keyboard_test.cpp core/key_presses.cpp
  LIBS murkview_edition murk)

murk_test(channel_frame_gl_test GL
  SOURCES twochannel/channel_frame_gl_test.cpp shaders/slice_scene.cpp
  LIBS murkview_edition murk)

murk_session(murkview_keys murkview ${small_data} murkview_keys.steps)
murk_session(murkview_no_channels murkview - murkview_no_channels.steps)
murk_session(murkview_elsewhere murkview ${small_data} murkview_elsewhere.steps)
