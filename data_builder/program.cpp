#include "program.h"

#include "builder.h"
#include "model/calendar.h"
#include "options.h"
#include "output/data_description.h"
#include "output/line_merge.h"
#include "output/output_files.h"
#include "output/simulator_folder.h"
#include "system/file_system.h"
#include "summary.h"
#include "system/command_line.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <iostream>
#include <sstream>

namespace {

double today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return data_builder::decimal_year(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// Every option that shaped the files, as DATA.txt records them (not where
// they were written: the same inputs give the same files anywhere).
std::vector<std::string> settings(const data_builder::options& o) {
    std::vector<std::string> out;
    if (!o.scenery_root.empty()) out.push_back("--scenery " + o.scenery_root);
    if (!o.xplane_dir.empty()) out.push_back("--xplane " + o.xplane_dir);
    if (!o.corrections_dir.empty()) out.push_back("--corrections " + o.corrections_dir);
    char radius[32];
    std::snprintf(radius, sizeof radius, "%g", o.radius_nm);
    out.push_back(std::string("--radius ") + radius + " (nautical miles)");
    // The scenery's own variation depends on no day.
    if (o.scenery_root.empty())
        out.push_back("--date " +
                      (o.date.empty() ? data_builder::date_text(o.year) + " (today)" : o.date));
    if (!o.only.empty()) {
        std::string only = "--only ";
        for (const std::string& ident : o.only)
            only += (only.size() > 7 ? "," : "") + ident;
        out.push_back(only);
    }
    return out;
}

// DATA.txt's text of this run; `update` says what --only changed.
std::string description(const data_builder::options& o, const data_builder::build_summary& summary,
                        const std::string& update) {
    std::ostringstream printed;
    print_summary(summary, printed);
    if (!o.scenery_root.empty())
        return data_builder::scenery_data_description(settings(o), printed.str() + update);
    return data_builder::data_description(o.date.empty() ? data_builder::date_text(o.year) : o.date,
                                          settings(o), summary.inputs, printed.str() + update);
}

// The paths the pilot gave, made absolute, so that DATA.txt says where its
// inputs are whatever folder it was run in.
void make_absolute(data_builder::options& o) {
    namespace fs = data_builder::file_system;
    for (std::string* path : {&o.apt_path, &o.nav_path, &o.xplane_dir, &o.scenery_root,
                              &o.corrections_dir, &o.out_root})
        if (!path->empty()) *path = fs::absolute(*path);
}

std::string listed(const char* what, const std::vector<std::string>& idents) {
    std::string text = std::string(what) + ": " + std::to_string(idents.size());
    for (std::size_t i = 0; i < idents.size(); ++i)
        text += (i == 0 ? " (" : ", ") + idents[i] + (i + 1 == idents.size() ? ")" : "");
    return text + "\n";
}

// The three files of the run. With --only, the existing files keep every
// other airport's lines, and DATA.txt keeps the description of the runs
// that wrote them after this run's.
std::vector<data_builder::output_file> files_to_write(data_builder::output_folder& out,
                                                      const data_builder::options& o,
                                                      const data_builder::world_files& files,
                                                      const data_builder::build_summary& summary,
                                                      std::string& update) {
    using namespace data_builder;
    if (o.only.empty())
        return {{"prwydata.txt", files.runways},
                {"pnavdata.txt", files.navaids},
                {"DATA.txt", description(o, summary, "")}};
    const merged_file runways =
        merge_lines(out.existing("prwydata.txt").value_or(""), files.runways, o.only);
    const merged_file navaids =
        merge_lines(out.existing("pnavdata.txt").value_or(""), files.navaids, o.only);
    if (runways.replaced.empty() && runways.added.empty() && runways.removed.empty())
        throw nothing_to_write("none of the airports --only names is in " +
                               (o.scenery_root.empty()
                                    ? o.apt_path
                                    : file_system::path_in(o.scenery_root, "SCENERY.CFG")) +
                               " or in " + file_system::path_in(out.path(), "prwydata.txt"));
    update = "--only: the lines of the listed airports updated, every other line kept as it was\n" +
             listed("airports replaced", runways.replaced) +
             listed("airports added", runways.added) +
             listed("airports removed (no longer in the input files)", runways.removed) +
             "runway lines kept: " + std::to_string(runways.kept_lines) + "\n" +
             "navaid lines kept: " + std::to_string(navaids.kept_lines) + "\n";
    std::string text = description(o, summary, update);
    if (runways.kept_lines > 0 || navaids.kept_lines > 0) {
        const std::optional<std::string> earlier = out.existing("DATA.txt");
        text += "\r\nThe other airports' lines are those of earlier runs, which DATA.txt described "
                "so:\r\n\r\n" +
                earlier.value_or("(no DATA.txt was there)\r\n");
    }
    return {{"prwydata.txt", runways.text}, {"pnavdata.txt", navaids.text}, {"DATA.txt", text}};
}

} // namespace

namespace data_builder {

int run_program(int argc, char** argv, output_folder::step_observer at_step) {
    prepare_console();
    options o;
    try {
        o = parse_options(command_line_arguments(argc, argv), today());
    } catch (const usage_error& e) {
        std::cerr << "vostrel-data: " << e.what() << '\n' << USAGE;
        return 2;
    }
    if (o.help) {
        std::cout << USAGE;
        return 0;
    }
    try {
        make_absolute(o);
    } catch (const std::exception& e) {
        std::cerr << "vostrel-data: " << e.what() << '\n';
        return 1;
    }
    if (!o.any_root) {
        try {
            check_simulator_folder(o.out_root);
        } catch (const not_the_simulator_folder& e) {
            std::cerr << "vostrel-data: " << e.what() << '\n';
            return 2;
        } catch (const std::exception& e) {
            std::cerr << "vostrel-data: " << e.what() << '\n';
            return 1;
        }
    }
    build_summary summary;
    std::optional<output_folder> out;
    const auto kept = [&] { return (out ? out->what_stayed() : "nothing was written") + "\n"; };
    try {
        out.emplace(o.out_root, std::cerr, at_step);
        out->hold();
        const world_files files = build_world(o, summary);
        std::string update;
        write_output_files(*out, files_to_write(*out, o, files, summary, update));
        print_summary(summary, std::cout);
        std::cout << update << "wrote " << file_system::path_in(out->path(), "prwydata.txt")
                  << ", pnavdata.txt and DATA.txt\n";
        return 0;
    } catch (const nothing_to_write& e) {
        print_summary(summary, std::cout); // the rejected lines may tell why
        std::cerr << "vostrel-data: " << e.what() << '\n' << kept();
    } catch (const partly_replaced& e) {
        std::cerr << "vostrel-data: " << e.what() << '\n';
    } catch (const std::bad_alloc&) {
        std::cerr << "vostrel-data: not enough memory to build the data files\n" << kept();
    } catch (const std::exception& e) {
        std::cerr << "vostrel-data: " << e.what() << '\n' << kept();
    }
    return 1;
}

} // namespace data_builder
