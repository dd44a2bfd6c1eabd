/*
 * Hands the process to baslangic::main() and returns its exit code unchanged.
 */
#include "baslangic.h"

int main(int argc, char** argv)
{
    return baslangic::main(argc, argv);
}
