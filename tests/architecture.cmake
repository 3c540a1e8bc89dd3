# The source tree's shape: includes run one way, with no circle.
murk_test(include_graph_test SOURCES architecture/include_graph_test.cpp)
