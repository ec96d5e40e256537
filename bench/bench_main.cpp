// The benchmarks' main: runs them as usual, then prints each programme's
// limit (the blocked correlation floor plus the search floor of its kind)
// and how many times that limit each programme took, for the benchmarks of
// the run that produced them. The standard flags work as the framework
// documents them; besides them, --width=256|512 and
// --product=multiply-add|dot-product choose the kernels the run measures.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "processing/kernels/kernel_path.h"

namespace {

// Keeps each benchmark's time per iteration in seconds: the median when the
// run repeats, else the run's own; CPU time, or wall time where the
// benchmark measures that. Where the repetitions themselves are reported,
// also the fastest of them: on a machine whose speed drifts while it runs,
// the fastest repetitions of a floor and of a programme are the two taken
// under the least interference. Everything it is given it passes on to the
// reporter that the format flag chose, which prints the run.
class LimitReporter : public benchmark::BenchmarkReporter {
public:
    explicit LimitReporter(benchmark::BenchmarkReporter* shown) : shown_(shown) {}

    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
    void Finalize() override { shown_->Finalize(); }

    void ReportRuns(const std::vector<Run>& runs) override {
        shown_->ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            const std::string name = run.run_name.str();
            const double seconds =
                (run.run_name.time_type.empty() ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime()) /
                benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (median) {
                medians_[name] = true;
                times_[name] = seconds;
                continue;
            }
            if (run.repetitions > 1) {
                const auto it = fastest_.find(name);
                if (it == fastest_.end() || seconds < it->second) fastest_[name] = seconds;
            }
            if (!medians_.count(name)) times_[name] = seconds; // the last repetition until the median comes
        }
    }

    const std::map<std::string, double>& times() const { return times_; }
    const std::map<std::string, double>& fastest() const { return fastest_; }

private:
    benchmark::BenchmarkReporter* shown_; // the framework's own, which it keeps
    std::map<std::string, double> times_, fastest_;
    std::map<std::string, bool> medians_;
};

void printLimits(std::FILE* out, const std::map<std::string, double>& times, const char* which) {
    const auto find = [&](const std::string& name, double& seconds) {
        const auto it = times.find(name);
        if (it == times.end()) return false;
        seconds = it->second;
        return true;
    };
    // A floor is the fastest of its widths in this run.
    const auto fastest = [&](const std::string& count, double& seconds) {
        bool found = false;
        for (const char* form : {"SearchFloor/", "SearchFloor_wide/", "SearchFloor_plain/"}) {
            double t = 0;
            if (find(form + count, t) && (!found || t < seconds)) seconds = t, found = true;
        }
        return found;
    };
    double correlation = 0, single = 0, batch = 0;
    if (!find("CorrelationFloor_blocked", correlation)) return;
    const bool detection = fastest("1", single), recognition = fastest("8", batch);
    if (!detection && !recognition) return;
    std::fprintf(out, "\nLimits (%s): CorrelationFloor_blocked %.2f us", which, correlation * 1e6);
    if (detection)
        std::fprintf(out, ", + SearchFloor/1 %.2f us = detection %.2f us", single * 1e6, (correlation + single) * 1e6);
    if (recognition)
        std::fprintf(out, ", + SearchFloor/8 %.2f us = recognition %.2f us", batch * 1e6, (correlation + batch) * 1e6);
    std::fputc('\n', out);
    const double cores = std::thread::hardware_concurrency();
    struct Row {
        const char* prefix;
        bool recognition;
        double repeats; // 0: one call; else a study of this many runs spread over the cores
    };
    const Row rows[] = {{"KnownDetection_fast/", false, 0},
                        {"UnknownDetection_fast/", false, 0},
                        {"KnownRecognition_fast/", true, 0},
                        {"UnknownRecognition_fast/", true, 0},
                        {"KnownTuples_fast", false, 0},
                        {"UnknownTuples_fast", false, 0},
                        {"UnknownTupleRecognition_fast", true, 0},
                        {"Simulation_fast_default/1", false, 72500},
                        {"Simulation_fast_default/2", true, 72500}};
    std::fprintf(out, "%-34s %14s %14s %8s\n", "programme", "time", "limit", "ratio");
    for (const Row& row : rows) {
        if (row.recognition ? !recognition : !detection) continue;
        const double limit =
            (correlation + (row.recognition ? batch : single)) * (row.repeats > 0 ? row.repeats / cores : 1);
        for (const auto& [name, seconds] : times) {
            if (name.rfind(row.prefix, 0) != 0) continue;
            std::fprintf(out, "%-34s %11.2f us %11.2f us %7.2fx\n", name.c_str(), seconds * 1e6, limit * 1e6,
                         seconds / limit);
        }
    }
    // The floors must be below the searches they stand for.
    const std::pair<const char*, double> searches[] = {{"KnownChainSearch", single}, {"CandidateChainsSearch", batch}};
    for (const auto& [name, floor] : searches) {
        double seconds = 0;
        if (floor > 0 && find(name, seconds))
            std::fprintf(out, "%-34s %11.2f us, %.2fx its search floor\n", name, seconds * 1e6, seconds / floor);
    }
}

// The kernels chosen by --width= and --product=, each flag taken out of
// argv; false, with a message, for a value neither flag knows. A choice the
// processor cannot run is said, and the run keeps what it can.
bool chooseKernels(int& argc, char** argv) {
    using namespace halvern;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strncmp(arg, "--width=", 8) == 0) {
            const std::string value = arg + 8;
            if (value != "256" && value != "512") {
                std::fprintf(stderr, "--width takes 256 or 512, not \"%s\"\n", value.c_str());
                return false;
            }
            setRegisterWidth(value == "512" ? RegisterWidth::Bits512 : RegisterWidth::Bits256);
            if (value == "512" && registerWidth() != RegisterWidth::Bits512)
                std::fprintf(stderr, "this processor has no 512-bit registers: the run keeps 256 bits\n");
        } else if (std::strncmp(arg, "--product=", 10) == 0) {
            const std::string value = arg + 10;
            if (value != "multiply-add" && value != "dot-product") {
                std::fprintf(stderr, "--product takes multiply-add or dot-product, not \"%s\"\n", value.c_str());
                return false;
            }
            setPairProduct(value == "dot-product" ? PairProduct::DotProduct : PairProduct::MultiplyAdd);
            if (value == "dot-product" && pairProduct() != PairProduct::DotProduct)
                std::fprintf(stderr, "this processor has no dot-product instruction: the run keeps multiply-add\n");
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return true;
}

// The kernels the fast programmes run; the plain builds run only in the
// benchmarks named so.
std::string kernelsInUse() {
    using namespace halvern;
    if (kernelPath() == KernelPath::Plain) return "plain (no AVX2)";
    const bool widest = registerWidth() == RegisterWidth::Bits512;
    const bool fused = pairProduct() == PairProduct::DotProduct && (!widest || widestDotProductSupported());
    return std::string(widest ? "512-bit registers" : "256-bit registers") +
           (fused ? ", dot-product pairs" : ", multiply-add pairs");
}

} // namespace

int main(int argc, char** argv) {
    if (!chooseKernels(argc, argv)) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::AddCustomContext("kernels", kernelsInUse());
    benchmark::BenchmarkReporter* shown = benchmark::CreateDefaultDisplayReporter();
    LimitReporter reporter(shown);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Standard output may carry JSON or CSV, which the table must not break.
    std::FILE* out = dynamic_cast<benchmark::ConsoleReporter*>(shown) ? stdout : stderr;
    printLimits(out, reporter.times(), "medians where repeated");
    if (!reporter.fastest().empty()) printLimits(out, reporter.fastest(), "fastest repetitions");
    return 0;
}
