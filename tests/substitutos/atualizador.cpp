// Stand-in for the installation's updater in the update tests. It appends its arguments
// as one line (" d Kavelta 7 12 Rovodidu") to "<its own path>.args" and keeps running
// while "<its own path>.vivo" exists (at most a minute), so that a test sees it among the
// running processes. The tests copy it under names of their own.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string linha;
    for (int i = 1; i < argc; ++i)
        linha += std::string(" ") + argv[i];
    {
        // Written whole, then renamed over: a reader never sees half a line.
        const std::string args = self + ".args";
        std::string antes;
        if (std::ifstream in(args); in)
            antes.assign(std::istreambuf_iterator<char>(in), {});
        const std::string tmp = args + ".tmp";
        std::ofstream(tmp) << antes << linha << '\n';
        std::filesystem::rename(tmp, args);
    }
    const std::string vivo = self + ".vivo";
    for (int i = 0; i < 1200 && std::filesystem::exists(vivo); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return 0;
}
