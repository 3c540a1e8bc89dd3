# murkviewd's own state.
murk_test(property_store_test SOURCES properties/property_store_test.cpp
  LIBS murkviewd_edition murk)
