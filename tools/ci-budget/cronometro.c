/* Runs a build step and appends its kind, wall, user and system seconds to the file named
 * by KV_CRONOMETRO (one line per step), so the CI budget can tell compiling from linking.
 * Usage: cronometro KIND command [args...]; exits with the command's status. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double segundos(struct timeval t) { return (double)t.tv_sec + (double)t.tv_usec / 1e6; }

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: cronometro KIND command [args...]\n");
        return 2;
    }
    struct timespec inicio, fim;
    clock_gettime(CLOCK_MONOTONIC, &inicio);
    pid_t filho = fork();
    if (filho < 0) {
        perror("cronometro: fork");
        return 2;
    }
    if (filho == 0) {
        execvp(argv[2], argv + 2);
        fprintf(stderr, "cronometro: %s: %s\n", argv[2], strerror(errno));
        _exit(127);
    }
    int estado = 0;
    struct rusage uso;
    while (wait4(filho, &estado, 0, &uso) < 0) {
        if (errno != EINTR) {
            perror("cronometro: wait4");
            return 2;
        }
    }
    clock_gettime(CLOCK_MONOTONIC, &fim);
    const char* destino = getenv("KV_CRONOMETRO");
    if (destino && *destino) {
        FILE* f = fopen(destino, "a");
        if (f) {
            double parede = (double)(fim.tv_sec - inicio.tv_sec) + (double)(fim.tv_nsec - inicio.tv_nsec) / 1e9;
            fprintf(f, "%s %.3f %.3f %.3f\n", argv[1], parede, segundos(uso.ru_utime), segundos(uso.ru_stime));
            fclose(f);
        }
    }
    if (WIFEXITED(estado))
        return WEXITSTATUS(estado);
    return 128 + (WIFSIGNALED(estado) ? WTERMSIG(estado) : 0);
}
