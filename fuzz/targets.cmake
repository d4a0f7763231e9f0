# The fuzz targets, one fuzz/<name>_fuzz.cpp and one fuzz/corpus/<name>/ each:
# fuzzed by `make fuzz`, their corpora replayed by the everyday tests.
set(VORQUEL_FUZZ_TARGETS str_to_int texto_a_milisegundos led_readout spin_text utf8 run_record countdown_length remote_wire)
