// Hand-written queries of SampleEntity, included inside the generated class.
    // The motion speed, 0 without the component.
    float SpeedOrZero() const { return hasSampleMotion() ? sampleMotion().Speed : 0.0f; }
