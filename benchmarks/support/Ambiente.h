#pragma once
// What every benchmark program sets up before its first benchmark: the process's time
// zone, the offscreen platform unless one is chosen, private folders in a throw-away
// directory (nothing of the user's is read or written), the application object, the
// Brazilian locale and the benchmark library's own arguments.
#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace kvbench {

class Ambiente {
public:
    Ambiente(int& argc, char** argv);
    ~Ambiente();
    Ambiente(const Ambiente&) = delete;
    Ambiente& operator=(const Ambiente&) = delete;

private:
    // Names the time zone and the platform before anything else is made.
    int m_processo;

public:
    // The throw-away directory that holds the private folders and the benchmark's files.
    QTemporaryDir casa;

private:
    std::unique_ptr<QApplication> m_app;
};

} // namespace kvbench
