/*
 * Writes a crash file from inside a signal handler, in the line format that readNativeCrash
 * parses. Normal code, under g_prepareMutex, turns the folder, release, environment and tags into
 * a finished Prepared block and publishes its address atomically. The handler takes its text from
 * that block without locking or allocating, since the crash may have struck inside malloc or with
 * the mutex held. After writing, it restores the earlier action and raises the signal again, so
 * that a previous handler or the default action still runs. On platforms other than Linux the
 * functions are empty.
 */
#include "core/crash/NativeCrashHandler.h"

#include "core/crash/CrashReportClient.h"
#include "core/log/PrivateFiles.h"

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QtGlobal>

#include <atomic>
#include <memory>
#include <vector>

#if defined(Q_OS_LINUX)

#define UNW_LOCAL_ONLY
#include <climits>
#include <cstdint>
#include <elf.h>
#include <fcntl.h>
#include <libunwind.h>
#include <link.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

namespace {

// What the handler writes besides what the crash itself tells. A new version is published whole;
// the old ones stay alive, since a handler may be reading one at that moment.
struct Prepared {
    QByteArray folder;
    // The "release", "environment" and "tag" lines.
    QByteArray lines;
};

// A signal added here also needs a case in signalName and a text in signalDescription, or the
// report calls it just SIGNAL.
constexpr int kSignals[] = { SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS };
constexpr int kMaxFrames = 128;

// Guards the variables up to g_versions. The handler does not take it and reads g_prepared alone.
QMutex g_prepareMutex;
QByteArray g_folder;
QByteArray g_release;
QByteArray g_environment;
QMap<QByteArray, QByteArray> g_tags;
std::vector<std::unique_ptr<const Prepared>> g_versions;
std::atomic<const Prepared*> g_prepared { nullptr };

// Set by the first fatal signal and not cleared, so a second one, from another thread or from the
// handler's own code, writes no second file.
std::atomic<bool> g_handling { false };
std::atomic<bool> g_fatalStored { false };
struct sigaction g_previous[NSIG];
char g_alternateStack[128 * 1024];
char g_programPath[PATH_MAX];

// One line of a crash file holds no line break of its own.
QByteArray oneLine(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('\n', ' ').replace('\r', ' ');
    return bytes;
}

// Call with g_prepareMutex held. The block is complete before its address is stored, so the
// handler sees the former version or the new one, not a mix; moving the unique_ptr into g_versions
// leaves that address unchanged.
void publish()
{
    auto next = std::make_unique<Prepared>();
    next->folder = g_folder;
    next->lines = "release " + g_release + "\nenvironment " + g_environment + '\n';
    for (auto it = g_tags.cbegin(); it != g_tags.cend(); ++it)
        next->lines += "tag " + it.key() + ' ' + it.value() + '\n';
    g_prepared.store(next.get());
    g_versions.push_back(std::move(next));
}

// Buffered output to a file descriptor with nothing but write(2).
class SignalSafeWriter {
public:
    explicit SignalSafeWriter(int fd)
        : m_fd(fd)
    {
    }
    ~SignalSafeWriter() { flush(); }

    void text(const char* s)
    {
        while (*s)
            put(*s++);
    }
    void bytes(const char* s, size_t length)
    {
        for (size_t i = 0; i < length; ++i)
            put(s[i]);
    }
    void hex(uintptr_t value)
    {
        static const char digits[] = "0123456789abcdef";
        char buffer[2 * sizeof value];
        int used = 0;
        // Digits come out lowest first and are put in reverse: 0x1f fills the buffer with 'f',
        // then '1'. The do loop gives zero its one digit.
        do {
            buffer[used++] = digits[value & 0xf];
            value >>= 4;
        } while (value);
        text("0x");
        while (used > 0)
            put(buffer[--used]);
    }
    void number(long long value)
    {
        char buffer[24];
        int used = 0;
        const bool negative = value < 0;
        unsigned long long rest = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
        do {
            buffer[used++] = char('0' + rest % 10);
            rest /= 10;
        } while (rest);
        if (negative)
            put('-');
        while (used > 0)
            put(buffer[--used]);
    }
    void put(char c)
    {
        if (m_used == sizeof m_buffer)
            flush();
        m_buffer[m_used++] = c;
    }
    void flush()
    {
        const char* at = m_buffer;
        while (m_used > 0) {
            const ssize_t written = ::write(m_fd, at, m_used);
            if (written <= 0)
                break;
            at += written;
            m_used -= size_t(written);
        }
        // After a failed write the rest is dropped, so put has room again and does not write past
        // the buffer.
        m_used = 0;
    }

private:
    int m_fd;
    char m_buffer[1024];
    size_t m_used = 0;
};

const char* signalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    case SIGTRAP:
        return "SIGTRAP";
    case SIGSYS:
        return "SIGSYS";
    default:
        return "SIGNAL";
    }
}

// Rounds up to a multiple of 4, as notes pad their name and descriptor: 5 gives (5 + 3) & ~3 = 8,
// while 4 stays 4.
size_t alignedTo4(size_t size)
{
    return (size + 3) & ~size_t(3);
}

// The GNU build id among the notes of a loaded segment.
void writeBuildId(SignalSafeWriter& out, const dl_phdr_info* info)
{
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_NOTE)
            continue;
        const char* at = reinterpret_cast<const char*>(info->dlpi_addr + segment.p_vaddr);
        const char* end = at + segment.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
            const char* name = at + sizeof(ElfW(Nhdr));
            const char* desc = name + alignedTo4(note->n_namesz);
            const char* next = desc + alignedTo4(note->n_descsz);
            // A note that claims to reach beyond its segment ends this scan before its name or
            // descriptor is read.
            if (next > end)
                break;
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && name[0] == 'G' && name[1] == 'N'
                && name[2] == 'U' && name[3] == '\0' && note->n_descsz > 0) {
                static const char digits[] = "0123456789abcdef";
                for (size_t k = 0; k < note->n_descsz; ++k) {
                    const auto byte = static_cast<unsigned char>(desc[k]);
                    out.put(digits[byte >> 4]);
                    out.put(digits[byte & 0xf]);
                }
                return;
            }
            at = next;
        }
    }
    // Keeps the field count: readNativeCrash expects an id between the addresses and the path, and
    // turns the dash into an empty one.
    out.put('-');
}

// "module <first address> <end address> <build id or -> <path>" for each loaded object.
int writeModule(dl_phdr_info* info, size_t, void* data)
{
    auto& out = *static_cast<SignalSafeWriter*>(data);
    uintptr_t low = UINTPTR_MAX;
    uintptr_t high = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD)
            continue;
        // The range runs from the lowest load segment to the end of the highest: segments 0x0 to
        // 0x500 and 0x1000 to 0x1800, loaded at 0x10000, give 0x10000 to 0x11800.
        low = qMin<uintptr_t>(low, info->dlpi_addr + segment.p_vaddr);
        high = qMax<uintptr_t>(high, info->dlpi_addr + segment.p_vaddr + segment.p_memsz);
    }
    if (low >= high)
        return 0;
    // The loader gives the main program an empty name, so its path comes from g_programPath, which
    // was read ahead of the crash.
    const char* path = info->dlpi_name && info->dlpi_name[0] ? info->dlpi_name : g_programPath;
    out.text("module ");
    out.hex(low);
    out.put(' ');
    out.hex(high);
    out.put(' ');
    writeBuildId(out, info);
    out.put(' ');
    out.text(path[0] ? path : "-");
    out.put('\n');
    return 0;
}

void writeCrashFile(int signal, const siginfo_t* info, void* context)
{
    const Prepared* prepared = g_prepared.load();
    // Without a pending directory the handler is installed all the same, but has nowhere to write
    // and just passes the signal on.
    if (!prepared || prepared->folder.isEmpty())
        return;
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);

    char path[PATH_MAX];
    size_t length = 0;
    const auto append = [&](const char* s, size_t n) {
        for (size_t i = 0; i < n && length + 1 < sizeof path; ++i)
            path[length++] = s[i];
    };
    append(prepared->folder.constData(), size_t(prepared->folder.size()));
    append("/", 1);
    char digits[24];
    const auto appendNumber = [&](unsigned long long value) {
        int used = 0;
        do {
            digits[used++] = char('0' + value % 10);
            value /= 10;
        } while (value);
        while (used > 0) {
            const char c = digits[--used];
            append(&c, 1);
        }
    };
    appendNumber(static_cast<unsigned long long>(now.tv_sec));
    append("-", 1);
    appendNumber(static_cast<unsigned long long>(getpid()));
    append(kNativeCrashSuffix, sizeof kNativeCrashSuffix - 1);
    path[length] = '\0';

    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    {
        // The block ends the writer's life before the descriptor is closed; its destructor flushes
        // what is left.
        SignalSafeWriter out(fd);
        out.text("quarn-native-crash 1\nsignal ");
        out.number(signal);
        out.put(' ');
        out.text(signalName(signal));
        out.text("\ncode ");
        out.number(info ? info->si_code : 0);
        out.text("\naddress ");
        out.hex(info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0);
        out.text("\ntime ");
        out.number(now.tv_sec);
        out.put('\n');
        out.bytes(prepared->lines.constData(), size_t(prepared->lines.size()));
        // What is written so far reaches the file even if unwinding a broken stack fails.
        out.flush();

        unw_cursor_t cursor;
        // Starts from the interrupted context, so the first frame is where the signal struck and
        // not the handler's own code.
        if (context
            && unw_init_local2(&cursor, static_cast<unw_context_t*>(context), UNW_INIT_SIGNAL_FRAME) == 0) {
            for (int i = 0; i < kMaxFrames; ++i) {
                unw_word_t ip = 0;
                if (unw_get_reg(&cursor, UNW_REG_IP, &ip) < 0 || ip == 0)
                    break;
                out.text("frame ");
                out.hex(ip);
                out.put('\n');
                if (unw_step(&cursor) <= 0)
                    break;
            }
        }
        out.flush();
        // The loader's own list; its lock is taken by the unwinder above as well.
        dl_iterate_phdr(writeModule, &out);
        out.text("end\n");
    }
    ::fsync(fd);
    ::close(fd);
}

void onFatalSignal(int signal, siginfo_t* info, void* context)
{
    // The exchange comes first, so it marks the handler as used even when no file is written. An
    // abort after noteFatalReportStored is left out, as its report is stored already.
    if (!g_handling.exchange(true) && !(signal == SIGABRT && g_fatalStored.load()))
        writeCrashFile(signal, info, context);
    // The previous handler (or the default action) takes the signal again once this returns: a
    // fault re-executed, an abort raised once more.
    sigaction(signal, &g_previous[signal], nullptr);
    // With the signal ignored, raise would do nothing and the process would run on.
    if (g_previous[signal].sa_handler == SIG_IGN) {
        struct sigaction fallback { };
        fallback.sa_handler = SIG_DFL;
        sigaction(signal, &fallback, nullptr);
    }
    // The signal is blocked while its own handler runs, so this one stays pending until the return
    // and then meets the restored action.
    raise(signal);
}

// Call with g_prepareMutex held, which guards done. A second run would save onFatalSignal itself
// as the previous handler, and the raised signal would then come back to it without end.
void prepareHandlerOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const ssize_t length = readlink("/proc/self/exe", g_programPath, sizeof g_programPath - 1);
    g_programPath[length > 0 ? length : 0] = '\0';
    // The unwinder keeps no cache, so it takes no lock of its own in the handler; one unwind now
    // binds its symbols while the process is healthy.
    unw_set_caching_policy(unw_local_addr_space, UNW_CACHE_NONE);
    unw_context_t context;
    unw_cursor_t cursor;
    unw_getcontext(&context);
    if (unw_init_local(&cursor, &context) == 0)
        unw_step(&cursor);
    // A stack of its own, so that a stack overflow is caught too; one set up before is kept.
    stack_t current {};
    // SS_DISABLE tells that the calling thread has no alternate stack yet; the setting holds for
    // that thread alone.
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t stack {};
        stack.ss_sp = g_alternateStack;
        stack.ss_size = sizeof g_alternateStack;
        sigaltstack(&stack, nullptr);
    }
    struct sigaction action { };
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSignals)
        sigaction(signal, &action, &g_previous[signal]);
}

} // namespace

void installNativeCrashHandler(const CrashReportOptions& options)
{
    QMutexLocker lock(&g_prepareMutex);
    if (!options.pendingDirectory.isEmpty())
        makePrivateFolder(options.pendingDirectory);
    g_folder = options.pendingDirectory.toLocal8Bit();
    g_release = oneLine(options.release);
    g_environment = oneLine(options.environment);
    publish();
    prepareHandlerOnce();
}

void setNativeCrashTag(const QString& key, const QString& value)
{
    QMutexLocker lock(&g_prepareMutex);
    // The reader splits a tag line at its first space, so the key may hold none: "my key" is
    // stored as "my_key".
    g_tags.insert(oneLine(key).replace(' ', '_'), oneLine(value));
    publish();
}

void noteFatalReportStored()
{
    g_fatalStored.store(true);
}

#else

// Empty versions, so callers need no platform check.
void installNativeCrashHandler(const CrashReportOptions&) { }
void setNativeCrashTag(const QString&, const QString&) { }
void noteFatalReportStored() { }

#endif
