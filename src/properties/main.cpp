// murkviewd: the multi-property uncertainty viewer.
#include "core/startup.h"

int main(int argc, char** argv) { return run_viewer(argc, argv); }
