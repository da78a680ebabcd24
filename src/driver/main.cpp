// Process entry: hands the command line to the driver.
int main() { return 0; }
