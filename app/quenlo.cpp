/*
 * Runs the shared program entry point in its Quenlo edition.
 */
#include "ui/Program.h"

int main(int argc, char** argv) { return tavorin::runProgram(tavorin::Edition::Quenlo, argc, argv); }
