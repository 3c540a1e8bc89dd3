# Bundled sample data: the committed files match the generator's output and look right.
murk_test(sample_data_test
  SOURCES sample_data/sample_data_generator_test.cpp sample_data/sample_files_test.cpp
          sample_data/sample_file_reading.cpp)
target_compile_definitions(sample_data_test PRIVATE MURK_SAMPLE_GENERATOR="$<TARGET_FILE:make_sample_data>")
add_dependencies(sample_data_test make_sample_data)
