// The program of the ODR check (scripts/check-odr): it only has to link; it is never run.
int main()
{
    return 0;
}
