# What an install of the project writes, relative to its prefix, sorted: the
# programs, their documents and their manual pages (none for Windows).
set(installed_programs bin/countlist bin/sumthree)
set(installed_documents share/doc/countlist_sumthree/CHANGELOG.md share/doc/countlist_sumthree/LICENSE
    share/doc/countlist_sumthree/README.md)
set(installed_pages share/man/man1/countlist.1 share/man/man1/sumthree.1)
set(installed ${installed_programs} ${installed_documents} ${installed_pages})
