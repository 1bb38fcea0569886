# What the programs write, in one place for every test and the benchmark: the
# C++ sources get these as compile definitions (messages.hpp), the scripts by
# including this file. The sum line and the write error are printf formats.
set(message_prompt "Please enter three integers:")
set(message_sum "Their sum is = %d (rv = %d)")
set(message_write_error "%s: write error: %s")
set(message_definitions MESSAGE_PROMPT="${message_prompt}" MESSAGE_SUM="${message_sum}"
    MESSAGE_WRITE_ERROR="${message_write_error}")
