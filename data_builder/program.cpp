#include "program.h"

#include "builder.h"
#include "model/calendar.h"
#include "options.h"
#include "output/data_description.h"
#include "output/output_files.h"
#include "summary.h"
#include "system/command_line.h"

#include <ctime>
#include <iostream>
#include <sstream>

namespace {

double today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return data_builder::decimal_year(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// DATA.txt's text of this run.
std::string description(const data_builder::options& o,
                        const data_builder::build_summary& summary) {
    std::ostringstream printed;
    print_summary(summary, printed);
    return data_builder::data_description(o.date.empty() ? data_builder::date_text(o.year) : o.date,
                                          summary.inputs, printed.str());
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
    build_summary summary;
    const std::string kept =
        "the data files in " + o.out_root + "/vostrel were left as they were\n";
    try {
        output_folder out(o.out_root, std::cerr, at_step);
        const world_files files = build_world(o, summary);
        write_output_files(out, {{"prwydata.txt", files.runways},
                                 {"pnavdata.txt", files.navaids},
                                 {"DATA.txt", description(o, summary)}});
        print_summary(summary, std::cout);
        std::cout << "wrote " << o.out_root << "/vostrel/prwydata.txt, pnavdata.txt and DATA.txt\n";
        return 0;
    } catch (const nothing_to_write& e) {
        print_summary(summary, std::cout); // the rejected lines may tell why
        std::cerr << "vostrel-data: " << e.what() << '\n' << kept;
    } catch (const partly_replaced& e) {
        std::cerr << "vostrel-data: " << e.what() << '\n';
    } catch (const std::bad_alloc&) {
        std::cerr << "vostrel-data: not enough memory to build the data files\n" << kept;
    } catch (const std::exception& e) {
        std::cerr << "vostrel-data: " << e.what() << '\n' << kept;
    }
    return 1;
}

} // namespace data_builder
