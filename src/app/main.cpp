/*
 * Passes the process arguments to kb::app::Main, whose result becomes the exit code.
 */
#include "app/CommandLine.h"

int main(int argc, char** argv) { return kb::app::Main(argc, argv); }
