#include "engine/core/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

FileKind kind_of_mode(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::Regular;
    if (S_ISDIR(mode)) return FileKind::Directory;
    if (S_ISFIFO(mode)) return FileKind::Fifo;
    if (S_ISLNK(mode)) return FileKind::Link;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::Device;
    if (S_ISSOCK(mode)) return FileKind::Socket;
    return FileKind::Other;
}

std::string errno_text(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::string it_is(FileKind kind) {
    return std::string("it is ") + describe(kind);
}

// What a link at the name leads to, described for the player ("a link to a directory").
std::string link_problem(const std::string& path) {
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) return "it is a symbolic link that leads nowhere";
    return std::string("it is a symbolic link to ") + describe(kind_of_mode(target.st_mode));
}

std::string size_problem(uint64_t size, uint64_t max_bytes) {
    return "it is " + std::to_string(size) + " bytes; at most " + std::to_string(max_bytes) + " are read";
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

FileKind kind_at(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return FileKind::Missing;
    return kind_of_mode(st.st_mode);
}

const char* describe(FileKind kind) {
    switch (kind) {
        case FileKind::Missing:
            return "nothing";
        case FileKind::Regular:
            return "a regular file";
        case FileKind::Directory:
            return "a directory";
        case FileKind::Fifo:
            return "a FIFO";
        case FileKind::Link:
            return "a symbolic link";
        case FileKind::Device:
            return "a device";
        case FileKind::Socket:
            return "a socket";
        case FileKind::Other:
            break;
    }
    return "not a regular file";
}

FileRead read_regular_file(const std::string& path, uint64_t max_bytes, Links links) {
    FileRead r;
    auto refuse = [&r](FileRead::Status status, std::string problem) {
        r.status = status;
        r.problem = std::move(problem);
        return r;
    };
    struct stat before {};
    if (::lstat(path.c_str(), &before) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return r;
        return refuse(FileRead::Status::Unreadable, errno_text(errno));
    }
    r.kind = kind_of_mode(before.st_mode);
    const bool follow = r.kind == FileKind::Link && links == Links::Follow;
    if (follow && (::stat(path.c_str(), &before) != 0 || !S_ISREG(before.st_mode)))
        return refuse(FileRead::Status::NotRegular, link_problem(path));
    if (!follow && r.kind != FileKind::Regular) return refuse(FileRead::Status::NotRegular, it_is(r.kind));
    if (static_cast<uint64_t>(before.st_size) > max_bytes)
        return refuse(FileRead::Status::TooLarge,
                      size_problem(static_cast<uint64_t>(before.st_size), max_bytes));

    // O_NONBLOCK: should a FIFO take the file's place between the check and the open, the open does not
    // wait for a writer; fstat then tells it apart.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        if (errno == ELOOP) return refuse(FileRead::Status::NotRegular, it_is(FileKind::Link));
        return refuse(FileRead::Status::Unreadable, errno_text(errno));
    }
    struct stat now {};
    if (::fstat(fd, &now) != 0 || !S_ISREG(now.st_mode) || now.st_dev != before.st_dev ||
        now.st_ino != before.st_ino) {
        ::close(fd);
        r.kind = kind_of_mode(now.st_mode);
        return refuse(FileRead::Status::NotRegular, "it was replaced while it was opened");
    }
    // Never more than the cap, even if the file grows while it is read.
    std::string bytes;
    bytes.reserve(static_cast<size_t>(now.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return refuse(FileRead::Status::Unreadable, errno_text(error));
        }
        if (n == 0) break;
        bytes.append(chunk, static_cast<size_t>(n));
        if (bytes.size() > max_bytes) {
            ::close(fd);
            return refuse(FileRead::Status::TooLarge, "it grew past " + std::to_string(max_bytes) + " bytes");
        }
    }
    ::close(fd);
    r.status = FileRead::Status::Read;
    r.kind = FileKind::Regular;
    r.bytes = std::move(bytes);
    return r;
}

std::string set_aside(const std::string& path, const char* what) {
    for (int n = 1; n < 1000; ++n) {
        const std::string target = path + "." + what + "-" + std::to_string(n);
        struct stat st {};
        if (::lstat(target.c_str(), &st) == 0) continue;
        if (errno != ENOENT) return "";
        return ::rename(path.c_str(), target.c_str()) == 0 ? target : "";
    }
    return "";
}

FileWrite write_regular_file(const std::string& path, std::string_view bytes, InTheWay in_the_way,
                             Links links) {
    FileWrite w;
    w.path = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        const FileKind kind = kind_of_mode(st.st_mode);
        struct stat target {};
        const bool link_to_file =
            kind == FileKind::Link && ::stat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode);
        if (link_to_file && links == Links::Follow) {
            char resolved[PATH_MAX];
            if (!::realpath(path.c_str(), resolved)) {
                w.error = "its link cannot be followed (" + errno_text(errno) + ")";
                return w;
            }
            w.path = resolved;
        } else if (in_the_way == InTheWay::Refuse) {
            w.error = kind == FileKind::Link ? link_problem(path) : it_is(kind);
            return w;
        } else {
            w.set_aside = set_aside(path);
            if (w.set_aside.empty()) {
                w.error = it_is(kind) + ", and it cannot be moved aside (" + errno_text(errno) + ")";
                return w;
            }
            w.replaced_kind = kind;
        }
    }

    // A name of its own per write, so two writers (two runs of the game, or two threads) never share
    // one, and O_EXCL so nothing already at that name is opened.
    static std::atomic<uint64_t> writes{0};
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = w.path + "." + std::to_string(::getpid()) + "." + std::to_string(++writes) + ".tmp";
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        w.error = "the file cannot be written (" + errno_text(errno) + ")";
        return w;
    }
    const bool written = write_all(fd, bytes);
    const int write_error = errno;
    if (::close(fd) != 0 || !written) {
        ::unlink(temporary.c_str());
        w.error = "the file cannot be written (" + errno_text(written ? errno : write_error) + ")";
        return w;
    }
    if (::rename(temporary.c_str(), w.path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        w.error = "the file cannot be replaced (" + errno_text(error) + ")";
        return w;
    }
    w.ok = true;
    return w;
}

int open_regular_for_append(const std::string& path, std::string* problem) {
    auto refuse = [problem](std::string why) {
        if (problem) *problem = std::move(why);
        return -1;
    };
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return refuse(it_is(kind_of_mode(st.st_mode)));
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return refuse(errno == ELOOP ? it_is(FileKind::Link) : errno_text(errno));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse("it was replaced while it was opened");
    }
    return fd;
}

}  // namespace engine
