#pragma once

// A disk that fills up in the middle of a write, for as long as the object lives: no file this process writes
// may grow past the limit, and the signal such a write raises is ignored, so the write just fails. POSIX only;
// Available() says whether it took hold.

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

#include <cstddef>

class TFileSizeLimit {
public:
    explicit TFileSizeLimit(std::size_t Bytes)
    {
#ifndef _WIN32
        if (getrlimit(RLIMIT_FSIZE, &FSaved) != 0)
            return;
        rlimit Small = FSaved;
        Small.rlim_cur = static_cast<rlim_t>(Bytes);
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        FTaken = setrlimit(RLIMIT_FSIZE, &Small) == 0;
        if (!FTaken)
            std::signal(SIGXFSZ, FOldHandler);
#else
        (void)Bytes;
#endif
    }
    ~TFileSizeLimit()
    {
#ifndef _WIN32
        if (!FTaken)
            return;
        setrlimit(RLIMIT_FSIZE, &FSaved);
        std::signal(SIGXFSZ, FOldHandler);
#endif
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

    bool Available() const
    {
        return FTaken;
    }

private:
    bool FTaken = false;
#ifndef _WIN32
    rlimit FSaved{};
    void (*FOldHandler)(int) = SIG_DFL;
#endif
};
