/*
 * Passes the arguments to run_main and exits with its status.
 */
#include "openers.h"

int main(int argc, char** argv) { return jarn::run_main(argc, argv); }
