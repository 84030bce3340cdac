// A compile error on row 12, column 5.
//
//
//
//
//
//
//
//
//
void _initialize() {
    undefined_name = 1;
}
