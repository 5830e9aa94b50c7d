// Writes every document template into the folder given: `orvessa-templates <folder> [name...]`.
// The same description gives the same bytes on every run (a fixed creation time, no clock read).
#include "TemplateKit.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [template.xlsx...]\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    int failures = 0;
    for (const tpl::Template& t : tpl::Templates()) {
        bool wanted = argc == 2;
        for (int i = 2; i < argc; ++i)
            wanted = wanted || std::strcmp(argv[i], t.file) == 0;
        if (!wanted)
            continue;
        const std::string path = folder + "/" + t.file;
        lxw_workbook_options options = {};
        options.constant_memory = LXW_FALSE;
        lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
        if (!book) {
            std::fprintf(stderr, "cannot create %s\n", path.c_str());
            ++failures;
            continue;
        }
        lxw_doc_properties props = {};
        // The library's fields are not const; it only reads them.
        char name[] = "Orvessa";
        props.title = name;
        props.author = name;
        props.created = 946684800; // 2000-01-01: a fixed time keeps the bytes the same
        workbook_set_properties(book, &props);
        t.write(book);
        const lxw_error err = workbook_close(book);
        if (err != LXW_NO_ERROR) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), lxw_strerror(err));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
