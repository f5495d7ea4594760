/* SPDX-License-Identifier: MIT */
/* The least a program that prints a line costs to start: the peer of
   lumorra-cli --version in cli_bench. */
#include <stdio.h>

int main(void) {
    printf("lumorra-cli 1.0.0\n");
    return 0;
}
