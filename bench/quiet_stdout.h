#pragma once
// Standard output sent to /dev/null while it lives: the engine and the
// scripts talk a lot on the console, and a bench prints its figures to the
// real standard output afterwards.

#include <unistd.h>

#include <cstdio>

class quiet_stdout {
public:
    quiet_stdout()
    {
        std::fflush(stdout);
        saved = dup(1);
        std::FILE* null = std::fopen("/dev/null", "w");
        if (null) {
            dup2(fileno(null), 1);
            std::fclose(null);
        }
    }
    ~quiet_stdout()
    {
        std::fflush(stdout);
        if (saved >= 0) {
            dup2(saved, 1);
            close(saved);
        }
    }
    quiet_stdout(const quiet_stdout&) = delete;
    quiet_stdout& operator=(const quiet_stdout&) = delete;

private:
    int saved = -1;
};
