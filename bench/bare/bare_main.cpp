// A C++ program that does nothing: what starting any process costs, beside q4's own start.
int main() { return 0; }
