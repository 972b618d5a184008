#pragma once

// A fresh folder for one test, removed with everything in it when the test ends.

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

class TTempDir {
public:
    // Made in the system's folder for temporary files; only its owner may enter it.
    TTempDir()
    {
        const auto Parent = std::filesystem::temp_directory_path();
        std::mt19937 Random{ std::random_device{}() };
        for (int Try = 0; Try < 100 && FPath.empty(); ++Try) {
            const auto Candidate = Parent / ("a5test." + std::to_string(Random() % 1000000000));
            if (std::filesystem::create_directory(Candidate))
                FPath = Candidate;
        }
        if (FPath.empty())
            throw std::runtime_error("no temporary folder could be made");
        std::filesystem::permissions(FPath, std::filesystem::perms::owner_all);
    }
    ~TTempDir()
    {
        std::error_code Ignored;
        std::filesystem::permissions(FPath, std::filesystem::perms::owner_all, Ignored);
        std::filesystem::remove_all(FPath, Ignored);
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    // Paths in the tests are UTF-8, as in the program; Windows would otherwise read them in its code page.
    std::string File(const std::string& Name) const { return Utf8Of(FPath / Utf8Path(Name)); }

    static std::filesystem::path Utf8Path(const std::string& Utf8)
    {
        return std::filesystem::path(std::u8string(Utf8.begin(), Utf8.end()));
    }
    static std::string Utf8Of(const std::filesystem::path& Path)
    {
        const std::u8string Utf8 = Path.u8string();
        return std::string(Utf8.begin(), Utf8.end());
    }

private:
    std::filesystem::path FPath;
};

inline std::string ReadBytes(const std::string& Path)
{
    std::ifstream In(TTempDir::Utf8Path(Path), std::ios::binary);
    std::ostringstream Out;
    Out << In.rdbuf();
    return Out.str();
}

inline void WriteBytes(const std::string& Path, const std::string& Bytes)
{
    std::ofstream Out(TTempDir::Utf8Path(Path), std::ios::binary | std::ios::trunc);
    Out << Bytes;
}
