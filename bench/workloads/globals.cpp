// The operands of the generated test cases' checks.
volatile int g1 = 1;
volatile int g2 = 1;
